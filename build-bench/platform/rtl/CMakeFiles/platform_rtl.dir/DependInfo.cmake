
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/paint8/platform/rtl/src/Assert.cpp" "platform/rtl/CMakeFiles/platform_rtl.dir/src/Assert.cpp.o" "gcc" "platform/rtl/CMakeFiles/platform_rtl.dir/src/Assert.cpp.o.d"
  "/work/wt/paint8/platform/rtl/src/Collection.cpp" "platform/rtl/CMakeFiles/platform_rtl.dir/src/Collection.cpp.o" "gcc" "platform/rtl/CMakeFiles/platform_rtl.dir/src/Collection.cpp.o.d"
  "/work/wt/paint8/platform/rtl/src/Component.cpp" "platform/rtl/CMakeFiles/platform_rtl.dir/src/Component.cpp.o" "gcc" "platform/rtl/CMakeFiles/platform_rtl.dir/src/Component.cpp.o.d"
  "/work/wt/paint8/platform/rtl/src/Convert.cpp" "platform/rtl/CMakeFiles/platform_rtl.dir/src/Convert.cpp.o" "gcc" "platform/rtl/CMakeFiles/platform_rtl.dir/src/Convert.cpp.o.d"
  "/work/wt/paint8/platform/rtl/src/DateTime.cpp" "platform/rtl/CMakeFiles/platform_rtl.dir/src/DateTime.cpp.o" "gcc" "platform/rtl/CMakeFiles/platform_rtl.dir/src/DateTime.cpp.o.d"
  "/work/wt/paint8/platform/rtl/src/DateTimeFormat.cpp" "platform/rtl/CMakeFiles/platform_rtl.dir/src/DateTimeFormat.cpp.o" "gcc" "platform/rtl/CMakeFiles/platform_rtl.dir/src/DateTimeFormat.cpp.o.d"
  "/work/wt/paint8/platform/rtl/src/DateTimeParse.cpp" "platform/rtl/CMakeFiles/platform_rtl.dir/src/DateTimeParse.cpp.o" "gcc" "platform/rtl/CMakeFiles/platform_rtl.dir/src/DateTimeParse.cpp.o.d"
  "/work/wt/paint8/platform/rtl/src/DecimalText.cpp" "platform/rtl/CMakeFiles/platform_rtl.dir/src/DecimalText.cpp.o" "gcc" "platform/rtl/CMakeFiles/platform_rtl.dir/src/DecimalText.cpp.o.d"
  "/work/wt/paint8/platform/rtl/src/DelimitedText.cpp" "platform/rtl/CMakeFiles/platform_rtl.dir/src/DelimitedText.cpp.o" "gcc" "platform/rtl/CMakeFiles/platform_rtl.dir/src/DelimitedText.cpp.o.d"
  "/work/wt/paint8/platform/rtl/src/Encoding.cpp" "platform/rtl/CMakeFiles/platform_rtl.dir/src/Encoding.cpp.o" "gcc" "platform/rtl/CMakeFiles/platform_rtl.dir/src/Encoding.cpp.o.d"
  "/work/wt/paint8/platform/rtl/src/Exception.cpp" "platform/rtl/CMakeFiles/platform_rtl.dir/src/Exception.cpp.o" "gcc" "platform/rtl/CMakeFiles/platform_rtl.dir/src/Exception.cpp.o.d"
  "/work/wt/paint8/platform/rtl/src/FileIO.cpp" "platform/rtl/CMakeFiles/platform_rtl.dir/src/FileIO.cpp.o" "gcc" "platform/rtl/CMakeFiles/platform_rtl.dir/src/FileIO.cpp.o.d"
  "/work/wt/paint8/platform/rtl/src/FloatFormat.cpp" "platform/rtl/CMakeFiles/platform_rtl.dir/src/FloatFormat.cpp.o" "gcc" "platform/rtl/CMakeFiles/platform_rtl.dir/src/FloatFormat.cpp.o.d"
  "/work/wt/paint8/platform/rtl/src/Format.cpp" "platform/rtl/CMakeFiles/platform_rtl.dir/src/Format.cpp.o" "gcc" "platform/rtl/CMakeFiles/platform_rtl.dir/src/Format.cpp.o.d"
  "/work/wt/paint8/platform/rtl/src/FormatSettings.cpp" "platform/rtl/CMakeFiles/platform_rtl.dir/src/FormatSettings.cpp.o" "gcc" "platform/rtl/CMakeFiles/platform_rtl.dir/src/FormatSettings.cpp.o.d"
  "/work/wt/paint8/platform/rtl/src/IniDocument.cpp" "platform/rtl/CMakeFiles/platform_rtl.dir/src/IniDocument.cpp.o" "gcc" "platform/rtl/CMakeFiles/platform_rtl.dir/src/IniDocument.cpp.o.d"
  "/work/wt/paint8/platform/rtl/src/IniFile.cpp" "platform/rtl/CMakeFiles/platform_rtl.dir/src/IniFile.cpp.o" "gcc" "platform/rtl/CMakeFiles/platform_rtl.dir/src/IniFile.cpp.o.d"
  "/work/wt/paint8/platform/rtl/src/List.cpp" "platform/rtl/CMakeFiles/platform_rtl.dir/src/List.cpp.o" "gcc" "platform/rtl/CMakeFiles/platform_rtl.dir/src/List.cpp.o.d"
  "/work/wt/paint8/platform/rtl/src/ListErrors.cpp" "platform/rtl/CMakeFiles/platform_rtl.dir/src/ListErrors.cpp.o" "gcc" "platform/rtl/CMakeFiles/platform_rtl.dir/src/ListErrors.cpp.o.d"
  "/work/wt/paint8/platform/rtl/src/MathUtils.cpp" "platform/rtl/CMakeFiles/platform_rtl.dir/src/MathUtils.cpp.o" "gcc" "platform/rtl/CMakeFiles/platform_rtl.dir/src/MathUtils.cpp.o.d"
  "/work/wt/paint8/platform/rtl/src/Object.cpp" "platform/rtl/CMakeFiles/platform_rtl.dir/src/Object.cpp.o" "gcc" "platform/rtl/CMakeFiles/platform_rtl.dir/src/Object.cpp.o.d"
  "/work/wt/paint8/platform/rtl/src/ObjectText.cpp" "platform/rtl/CMakeFiles/platform_rtl.dir/src/ObjectText.cpp.o" "gcc" "platform/rtl/CMakeFiles/platform_rtl.dir/src/ObjectText.cpp.o.d"
  "/work/wt/paint8/platform/rtl/src/Persistent.cpp" "platform/rtl/CMakeFiles/platform_rtl.dir/src/Persistent.cpp.o" "gcc" "platform/rtl/CMakeFiles/platform_rtl.dir/src/Persistent.cpp.o.d"
  "/work/wt/paint8/platform/rtl/src/Reader.cpp" "platform/rtl/CMakeFiles/platform_rtl.dir/src/Reader.cpp.o" "gcc" "platform/rtl/CMakeFiles/platform_rtl.dir/src/Reader.cpp.o.d"
  "/work/wt/paint8/platform/rtl/src/Stream.cpp" "platform/rtl/CMakeFiles/platform_rtl.dir/src/Stream.cpp.o" "gcc" "platform/rtl/CMakeFiles/platform_rtl.dir/src/Stream.cpp.o.d"
  "/work/wt/paint8/platform/rtl/src/StreamData.cpp" "platform/rtl/CMakeFiles/platform_rtl.dir/src/StreamData.cpp.o" "gcc" "platform/rtl/CMakeFiles/platform_rtl.dir/src/StreamData.cpp.o.d"
  "/work/wt/paint8/platform/rtl/src/StringList.cpp" "platform/rtl/CMakeFiles/platform_rtl.dir/src/StringList.cpp.o" "gcc" "platform/rtl/CMakeFiles/platform_rtl.dir/src/StringList.cpp.o.d"
  "/work/wt/paint8/platform/rtl/src/StringUtils.cpp" "platform/rtl/CMakeFiles/platform_rtl.dir/src/StringUtils.cpp.o" "gcc" "platform/rtl/CMakeFiles/platform_rtl.dir/src/StringUtils.cpp.o.d"
  "/work/wt/paint8/platform/rtl/src/Strings.cpp" "platform/rtl/CMakeFiles/platform_rtl.dir/src/Strings.cpp.o" "gcc" "platform/rtl/CMakeFiles/platform_rtl.dir/src/Strings.cpp.o.d"
  "/work/wt/paint8/platform/rtl/src/TextCompare.cpp" "platform/rtl/CMakeFiles/platform_rtl.dir/src/TextCompare.cpp.o" "gcc" "platform/rtl/CMakeFiles/platform_rtl.dir/src/TextCompare.cpp.o.d"
  "/work/wt/paint8/platform/rtl/src/TypeInfo.cpp" "platform/rtl/CMakeFiles/platform_rtl.dir/src/TypeInfo.cpp.o" "gcc" "platform/rtl/CMakeFiles/platform_rtl.dir/src/TypeInfo.cpp.o.d"
  "/work/wt/paint8/platform/rtl/src/UnicodeText.cpp" "platform/rtl/CMakeFiles/platform_rtl.dir/src/UnicodeText.cpp.o" "gcc" "platform/rtl/CMakeFiles/platform_rtl.dir/src/UnicodeText.cpp.o.d"
  "/work/wt/paint8/platform/rtl/src/Variant.cpp" "platform/rtl/CMakeFiles/platform_rtl.dir/src/Variant.cpp.o" "gcc" "platform/rtl/CMakeFiles/platform_rtl.dir/src/Variant.cpp.o.d"
  "/work/wt/paint8/platform/rtl/src/Writer.cpp" "platform/rtl/CMakeFiles/platform_rtl.dir/src/Writer.cpp.o" "gcc" "platform/rtl/CMakeFiles/platform_rtl.dir/src/Writer.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
