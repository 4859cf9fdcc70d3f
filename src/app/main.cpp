/*
 * Passes the arguments, without the program name, to RunGame and returns its result.
 */
#include "app/GameApp.h"

int main(int argc, char** argv) { return RunGame(std::vector<std::string>(argv + 1, argv + argc)); }
