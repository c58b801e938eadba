
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/paint8/build-bench/toolkit/graphics/EmbeddedResources.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/EmbeddedResources.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/EmbeddedResources.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/GDIPicture.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/GDIPicture.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/GDIPicture.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/HTMLPicture.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/HTMLPicture.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/HTMLPicture.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelAppStyler.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelAppStyler.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelAppStyler.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelBitmap.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelBitmap.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelBitmap.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelCharacters.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelCharacters.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelCharacters.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelColorText.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelColorText.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelColorText.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelGeometry.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGeometry.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGeometry.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelGraphics.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphics.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphics.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelGraphicsBitmaps.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsBitmaps.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsBitmaps.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelGraphicsContext.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsContext.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsContext.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelGraphicsContextGeneral.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsContextGeneral.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsContextGeneral.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelGraphicsContextWin.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsContextWin.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsContextWin.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelGraphicsFill.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsFill.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsFill.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelGraphicsFont.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsFont.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsFont.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelGraphicsGlyphPainters.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsGlyphPainters.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsGlyphPainters.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelGraphicsMatrix.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsMatrix.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsMatrix.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelGraphicsPainters.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsPainters.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsPainters.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelGraphicsPath.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsPath.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsPath.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelGraphicsSVGDocument.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsSVGDocument.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsSVGDocument.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelGraphicsSVGDraw.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsSVGDraw.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsSVGDraw.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelGraphicsSVGElement.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsSVGElement.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsSVGElement.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelGraphicsSVGPathData.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsSVGPathData.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsSVGPathData.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelGraphicsSVGReferences.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsSVGReferences.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsSVGReferences.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelGraphicsSVGStyle.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsSVGStyle.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsSVGStyle.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelGraphicsSVGTransform.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsSVGTransform.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsSVGTransform.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelGraphicsSVGValues.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsSVGValues.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsSVGValues.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelGraphicsSaveState.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsSaveState.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsSaveState.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelGraphicsStroke.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsStroke.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsStroke.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelGraphicsText.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsText.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsText.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelGraphicsTypes.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsTypes.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelGraphicsTypes.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelHintInfo.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelHintInfo.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelHintInfo.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelJSONReader.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelJSONReader.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelJSONReader.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelJSONWriter.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelJSONWriter.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelJSONWriter.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelMarkupHighlight.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelMarkupHighlight.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelMarkupHighlight.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelMarkupObjects.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelMarkupObjects.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelMarkupObjects.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelMarkupRenderer.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelMarkupRenderer.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelMarkupRenderer.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelNamedColors.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelNamedColors.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelNamedColors.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelPersistence.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelPersistence.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelPersistence.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelPictureBytes.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelPictureBytes.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelPictureBytes.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelPictures.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelPictures.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelPictures.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelRoundedGradient.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelRoundedGradient.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelRoundedGradient.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelStyle.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelStyle.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelStyle.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/KelToolTip.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelToolTip.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/KelToolTip.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/PictureContainer.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/PictureContainer.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/PictureContainer.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/RarEvadsCharSets.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/RarEvadsCharSets.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/RarEvadsCharSets.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/RarEvadsClipboard.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/RarEvadsClipboard.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/RarEvadsClipboard.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/RarEvadsComponents.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/RarEvadsComponents.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/RarEvadsComponents.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/RarEvadsEncodings.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/RarEvadsEncodings.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/RarEvadsEncodings.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/RarEvadsEscaping.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/RarEvadsEscaping.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/RarEvadsEscaping.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/RarEvadsFilter.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/RarEvadsFilter.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/RarEvadsFilter.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/RarEvadsFonts.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/RarEvadsFonts.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/RarEvadsFonts.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/RarEvadsJpeg.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/RarEvadsJpeg.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/RarEvadsJpeg.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/RarEvadsMarkup.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/RarEvadsMarkup.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/RarEvadsMarkup.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/RarEvadsNumbers.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/RarEvadsNumbers.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/RarEvadsNumbers.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/RarEvadsPictures.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/RarEvadsPictures.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/RarEvadsPictures.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/RarEvadsPlatform.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/RarEvadsPlatform.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/RarEvadsPlatform.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/RarEvadsSearch.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/RarEvadsSearch.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/RarEvadsSearch.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/Resources.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/Resources.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/Resources.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/ThemeFunctions.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/ThemeFunctions.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/ThemeFunctions.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/ThemeNotifier.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/ThemeNotifier.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/ThemeNotifier.cpp.o.d"
  "/work/wt/paint8/toolkit/graphics/src/WindowsPlatform.cpp" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/WindowsPlatform.cpp.o" "gcc" "toolkit/graphics/CMakeFiles/toolkit_graphics.dir/src/WindowsPlatform.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/paint8/build-bench/platform/rtl/CMakeFiles/platform_rtl.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/os/CMakeFiles/platform_os.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/xml/CMakeFiles/platform_xml.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/graphics/CMakeFiles/platform_graphics.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/windowing/CMakeFiles/platform_windowing.dir/DependInfo.cmake"
  "/work/wt/paint8/build-bench/platform/vcl/CMakeFiles/platform_vcl.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
