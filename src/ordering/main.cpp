#include "common/screens/program.h"
#include "ordering/screens/ordering_window.h"

int main(int argc, char** argv) {
    return common::run_program<ordering::OrderingWindow>(argc, argv, "ordering");
}
