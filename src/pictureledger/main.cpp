#include "common/screens/program.h"
#include "pictureledger/screens/ledger_window.h"

int main(int argc, char** argv) {
    return common::run_program<pictureledger::LedgerWindow>(argc, argv, "pictureledger");
}
