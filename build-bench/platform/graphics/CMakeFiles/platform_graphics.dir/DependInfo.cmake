
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/paint8/build-bench/platform/graphics/FontsConfig.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/FontsConfig.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/FontsConfig.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/BmpCodec.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/BmpCodec.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/BmpCodec.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/Canvas.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/Canvas.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/Canvas.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/Colors.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/Colors.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/Colors.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/DeviceContext.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/DeviceContext.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/DeviceContext.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/Dib.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/Dib.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/Dib.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/DibBlit.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/DibBlit.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/DibBlit.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/Fonts.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/Fonts.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/Fonts.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/FrameControls.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/FrameControls.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/FrameControls.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/GdiBlit.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiBlit.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiBlit.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/GdiControls.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiControls.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiControls.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/GdiObjects.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiObjects.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiObjects.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/GdiPlusBitmap.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiPlusBitmap.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiPlusBitmap.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/GdiPlusBrush.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiPlusBrush.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiPlusBrush.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/GdiPlusDraw.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiPlusDraw.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiPlusDraw.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/GdiPlusDrawImage.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiPlusDrawImage.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiPlusDrawImage.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/GdiPlusGeometry.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiPlusGeometry.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiPlusGeometry.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/GdiPlusGraphics.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiPlusGraphics.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiPlusGraphics.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/GdiPlusHatch.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiPlusHatch.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiPlusHatch.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/GdiPlusImage.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiPlusImage.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiPlusImage.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/GdiPlusImageAttributes.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiPlusImageAttributes.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiPlusImageAttributes.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/GdiPlusImageFile.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiPlusImageFile.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiPlusImageFile.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/GdiPlusPathOps.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiPlusPathOps.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiPlusPathOps.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/GdiPlusPen.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiPlusPen.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiPlusPen.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/GdiPlusRegion.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiPlusRegion.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiPlusRegion.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/GdiPlusStartup.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiPlusStartup.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiPlusStartup.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/GdiPlusString.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiPlusString.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiPlusString.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/GdiPlusText.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiPlusText.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiPlusText.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/GdiPlusTypes.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiPlusTypes.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiPlusTypes.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/GdiShapes.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiShapes.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiShapes.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/GdiText.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiText.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GdiText.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/GifCodec.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GifCodec.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GifCodec.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/Graphic.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/Graphic.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/Graphic.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/GraphicsObjects.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GraphicsObjects.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/GraphicsObjects.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/IconCodec.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/IconCodec.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/IconCodec.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/Icons.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/Icons.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/Icons.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/ImageCodecs.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/ImageCodecs.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/ImageCodecs.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/ImageList.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/ImageList.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/ImageList.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/JpegCodec.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/JpegCodec.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/JpegCodec.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/Picture.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/Picture.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/Picture.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/PngCodec.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/PngCodec.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/PngCodec.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/Printer.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/Printer.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/Printer.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/Raster.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/Raster.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/Raster.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/Rect.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/Rect.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/Rect.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/ShapedRun.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/ShapedRun.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/ShapedRun.cpp.o.d"
  "/work/wt/paint8/platform/graphics/src/TextPrefixes.cpp" "platform/graphics/CMakeFiles/platform_graphics.dir/src/TextPrefixes.cpp.o" "gcc" "platform/graphics/CMakeFiles/platform_graphics.dir/src/TextPrefixes.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/paint8/build-bench/platform/rtl/CMakeFiles/platform_rtl.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/os/CMakeFiles/platform_os.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
