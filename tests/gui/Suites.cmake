# The window's suites, listed once for both window platforms; tests/gui/CMakeLists.txt (Qt) and
# tests/windows/CMakeLists.txt (Win32) include this after defining
#   orvel_gui_platform_suite(name label source...)
# which builds one suite of the sources under tests/gui with the platform's test main, and
#   orvel_gui_platform_english_run(name filter)
# which runs the suite's cases that filter (a GoogleTest filter) names once more, with the window
# in English (ORVEL_TEST_LANGUAGE=en, SuiteLanguage.h).
#
# orvel_gui_suite(name LABEL label SOURCES source... [QT source...] [WIN32 source...]
#                 [ENGLISH filter | ENGLISH_QT filter])
# SOURCES are toolkit-free and run on both platforms; QT and WIN32 are one platform's additions:
# its own tests under qt/ or win32/, or a toolkit-free source listed below with the reason it
# runs there only. LABEL is the suite's label on Linux: gui_threads for a suite with a second
# thread, which the ThreadSanitizer stage runs too; on Windows every suite is labelled windows.
# ENGLISH: the suite shows the window's texts, and its cases expect them through the catalogue;
# filter names those that run in English too ("*" all; a case about the link alone, the same in
# any language, stays out of the second run, which costs its time again). ENGLISH_QT: the same
# on Linux only. Under Wine a suite takes twice its Linux time, one program at a time: there the
# window's English is seen by the short suites marked ENGLISH and by windows_window_test's
# English run (tests/windows), which takes the Win32 window through a user's tasks with the
# system's own boxes; the pages' logic behind the texts is the same code on both.

# The toolkit-free sources that do not run on both platforms, and why. In the shared sources,
# the cases of what only a pseudo-terminal can do (its output held, its mode, another process
# holding it) are built on Linux only (#ifndef _WIN32): on Windows the simulated controller is
# on a named pipe.
set(ORVEL_GUI_ONE_PLATFORM_SOURCES
  # Holds the controller's output as a frozen board's would be, with the pseudo-terminal's flow
  # control; a named pipe has none to hold (SimulatedController::StallOutput is false on
  # Windows).
  StalledOutputTest.cpp
  # Runs the Orvel program with posix_spawn and reads its output through pipes;
  # command_line_box_test (tests/windows) runs Orvel.exe's command line as Windows starts it.
  CommandLineTest.cpp
)

set_property(GLOBAL PROPERTY ORVEL_GUI_LISTED_SOURCES)
function(orvel_gui_suite name)
  cmake_parse_arguments(S "" "LABEL;ENGLISH;ENGLISH_QT" "SOURCES;QT;WIN32" ${ARGN})
  if(WIN32)
    set(_own ${S_WIN32})
  else()
    set(_own ${S_QT})
  endif()
  set_property(GLOBAL APPEND PROPERTY ORVEL_GUI_LISTED_SOURCES ${S_SOURCES} ${S_QT} ${S_WIN32})
  foreach(source IN LISTS S_QT S_WIN32)
    if(NOT source MATCHES "^(qt|win32)/" AND NOT source IN_LIST ORVEL_GUI_ONE_PLATFORM_SOURCES)
      message(FATAL_ERROR "${name}: ${source} is toolkit-free: run it on both platforms or say "
                          "why not in ORVEL_GUI_ONE_PLATFORM_SOURCES (tests/gui/Suites.cmake)")
    endif()
  endforeach()
  orvel_gui_platform_suite(${name} ${S_LABEL} ${S_SOURCES} ${_own})
  if(S_ENGLISH)
    orvel_gui_platform_english_run(${name} "${S_ENGLISH}")
  elseif(S_ENGLISH_QT AND NOT WIN32)
    orvel_gui_platform_english_run(${name} "${S_ENGLISH_QT}")
  endif()
endfunction()

orvel_gui_suite(gui_platform_test LABEL gui_threads
                SOURCES WindowPlatformTest.cpp WindowScaleTest.cpp
                QT qt/DialogTest.cpp
                WIN32 win32/Win32ScaleTest.cpp win32/Win32FontTest.cpp win32/Win32ImagesTest.cpp
                      win32/Win32LazyControlsTest.cpp)
# The main window and its menus without a controller.
orvel_gui_suite(gui_main_window_test LABEL gui_threads SOURCES MainWindowTest.cpp ENGLISH "*")
orvel_gui_suite(gui_menus_test LABEL gui SOURCES MenusTest.cpp)
# The main window's connection on the real serial link, with the simulated controller on a
# pseudo-terminal (a named pipe that the window opens as its serial port on Windows).
# In English without the link log, which is written in English in any run, and without the
# cases of a controller that stops reading, which show no text of their own.
set(_link_alone LoggedLink.* Connection.ClosingWhileTheControllerStreams*
                Connection.ControllerStopsReading*)
list(JOIN _link_alone ":" _link_alone)
orvel_gui_suite(gui_connection_test LABEL gui_threads
                SOURCES ConnectionTest.cpp LinkLogTest.cpp PortWatchTest.cpp
                WIN32 win32/Win32DeviceChangeTest.cpp
                ENGLISH_QT "-${_link_alone}")
# Two and three main windows in one process, each with its link: they share the process's one
# frame parser (the program runs one window), which the test keeps to one receiving link at a
# time by silencing the first controller. ThreadSanitizer cannot see that ordering, which runs
# through the simulator's silence rather than a synchronisation, so this suite stays out of its
# stage.
orvel_gui_suite(gui_second_orvel_test LABEL gui SOURCES SecondOrvelTest.cpp ENGLISH "*")
# The calibration and self-test pages, and the status texts routed to them, against the
# simulated controller.
orvel_gui_suite(gui_calibration_pages_test LABEL gui_threads
                SOURCES AccelPageTest.cpp CompassPageTest.cpp SelfTestPageTest.cpp
                        CalibrationLinkLossTest.cpp StatusTextRoutingTest.cpp LinkStateTest.cpp
                ENGLISH_QT "-CalibrationLinkLoss.ControllerStopsReading*")
# The overview and the RC setup page with the main window, against the simulated controller.
orvel_gui_suite(gui_overview_page_test LABEL gui_threads SOURCES OverviewPageTest.cpp
                ENGLISH "*")
orvel_gui_suite(gui_rc_page_test LABEL gui_threads SOURCES RcPageTest.cpp BusyWindowTest.cpp
                QT StalledOutputTest.cpp ENGLISH_QT "*")
# The settings pages (frame, sensitivity, voltage, return home) and the write button, against
# the simulated controller.
orvel_gui_suite(gui_settings_pages_test LABEL gui_threads
                SOURCES ReturnPageTest.cpp FramePageTest.cpp SensitivityPageTest.cpp
                        VoltagePageTest.cpp SettingsDownLoadTest.cpp DecimalTextTest.cpp
                ENGLISH_QT "*")
# Every text of every page and box in its control, in both languages at 100, 150 and 200 %.
orvel_gui_suite(gui_layout_fit_test LABEL gui SOURCES LayoutFitTest.cpp)

# Every toolkit-free test source of tests/gui is in a suite above, or in the exceptions' list
# and in a suite of its platform (CommandLineTest.cpp: cli_test, tests/gui/CMakeLists.txt).
function(orvel_gui_check_suites)
  get_property(_listed GLOBAL PROPERTY ORVEL_GUI_LISTED_SOURCES)
  file(GLOB _sources RELATIVE ${CMAKE_CURRENT_FUNCTION_LIST_DIR} CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/*Test.cpp)
  foreach(source IN LISTS _sources)
    if(NOT source IN_LIST _listed AND NOT source IN_LIST ORVEL_GUI_ONE_PLATFORM_SOURCES)
      message(FATAL_ERROR "tests/gui/${source} is in no suite (tests/gui/Suites.cmake)")
    endif()
  endforeach()
endfunction()
orvel_gui_check_suites()
