#include "common/screens/program.h"
#include "salesresults/results_window.h"

int main(int argc, char** argv) {
    return common::run_program<salesresults::ResultsWindow>(argc, argv, "salesresults");
}
