// A source as a page or a handler writes it, which also includes ORVEL_LAYER_HEADER: built with
// what the pages or the handlers are built with, it compiles for a header of the window
// platform's interface and fails for one of its implementation or toolkit (layer_test.cmake).

#include "Dialog.h"
#include ORVEL_LAYER_HEADER
