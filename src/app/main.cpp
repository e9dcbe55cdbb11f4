// The entry point hands the project description to the run time and exits with the status it ends with.
#include "app/program.h"
#include "app/project.h"

int main() { return coinline::app::runProgram(coinline::app::coinlineProject()); }
