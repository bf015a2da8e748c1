#include "common/store/offices.h"

#include "platform/db/schema.h"

namespace common {

CodeTable offices(db::Connection& shared) {
    db::ensure_table(shared, "LOOK_SITEN", R"(
        CD smallint, NAME varchar(100), DAIHYOU varchar(50), ZIP varchar(14), ADD1 varchar(100), ADD2 varchar(100),
        TEL varchar(14), FAX varchar(14))");
    return {shared, "LOOK_SITEN"};
}

}  // namespace common
