#include "common/screens/program.h"
#include "obcustomers/screens/inspection_window.h"

int main(int argc, char** argv) {
    return common::run_program<obcustomers::InspectionWindow>(argc, argv, "obcustomers");
}
