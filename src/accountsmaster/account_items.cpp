#include "accountsmaster/account_items.h"

namespace accountsmaster {

void open_account_items(db::Dataset& list, CodeRange codes) {
    list.open("select * from LOOK_KAMOKU where CD between :FIRST_CD and :LAST_CD order by CD",
              {{"FIRST_CD", codes.first}, {"LAST_CD", codes.last}});
}

}  // namespace accountsmaster
