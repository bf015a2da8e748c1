#include "harness.h"
#include "obcustomers/screens/inspection_window.h"
#include "platform/db/transaction.h"
#include "support/office.h"

namespace {

const bench::Case inspection_load{"inspection_load", 3.0, [](bench::Comparison& comparison) {
                                      test::Office office{test::Office::Contents::large};
                                      auto& window = office.start<obcustomers::InspectionWindow>();
                                      office.press(ui::keys::F2);

                                      // The same jobs read with their customers, and the same rows written.
                                      common::LocalDatabase local{"..\\LOCAL\\HOLVENTA_W.fdb"};
                                      const db::Rows targets = local.rows("select * from DISP_OB");
                                      const auto copy = [&] {
                                          db::Transaction tx{local};
                                          tx.run("delete from DISP_OB");
                                          for (const db::Row& target : targets) {
                                              office.shared().first(
                                                  "select a.*, b.T_KEY, b.T_TEL from DAT_KOUJI a join MAS_TOKUI b on "
                                                  "b.T_CD = a.T_CD_1 where a.K_NO = :K_NO",
                                                  {{"K_NO", target["K_NO"]}});
                                              tx.insert("DISP_OB", target.values());
                                          }
                                          tx.commit();
                                          window.repaint();
                                      };
                                      comparison.run({.measured = [&] { office.press(ui::keys::F2); }, .floor = copy});
                                  }};

}  // namespace
