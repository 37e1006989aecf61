# The long tests of the test binaries and about how many seconds each takes (ctest's own records
# of earlier runs on the build machine, rounded up). ctest starts tests in descending cost; in a
# fresh build folder it has no records and starts them in the order they are declared, so that
# long ones declared last ran on at the end while the other processors had nothing left to do.
# The tests declared in CMake files carry their COST beside their declaration; these are listed
# by the test binaries at build time, so ctest reads this file after them (a TEST_INCLUDE_FILES
# entry). A name not found is passed over.
foreach(entry
    "Assets.GeneratorWritesTheSameBytesEveryRun 17"
    "Soak.TwoHundredThousandFramesThroughTheWholeGame 35"
    "WindowStrip.EveryFrameLooksAsIfTheStripWereDrawnAnew 10"
    "RenderPaint.ComposingInThePlayFieldGivesTheCopiedPictureThroughTheWholeGame 7"
    "RenderedMusic.WithoutAMatchingRenderingTheSynthesiserPlays 7"
    "FrontEndWindow.TitleOptionsStartAndCloseWithRealKeys 7")
  string(REPLACE " " ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 seconds)
  set_tests_properties("${name}" PROPERTIES COST "${seconds}")
endforeach()
