// The entry point hands the project description to the run time; nothing follows.
#include "app/program.h"
#include "app/project.h"

int main() { coinline::app::startProgram(coinline::app::coinlineProject()); }
