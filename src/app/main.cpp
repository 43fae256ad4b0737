/*
 * Passes the arguments to RunApp, whose result becomes the exit code.
 */
#include "app/App.h"

int main(int argc, char** argv) { return trifront::RunApp(argc, argv); }
