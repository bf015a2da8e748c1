#!/usr/bin/env bash
# office_guide_test.sh SITESETUP OFFICE_MD: the loading of staff, traders and jobs and the setting of generators, run
# as docs/office.md writes them, do what it says of them.
set -euo pipefail
sitesetup=$1
guide=$2

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home
mkdir "$home/bin"
ln -s "$sitesetup" "$home/bin/holventa-sitesetup"
export PATH=$home/bin:$PATH
cd "$home"

fail() { echo "docs/office.md: $*" >&2; exit 1; }

# The guide's own texts: the SQL file, the lines that load it, and the lines that set each generator.
awk '/^```sql$/ { f = 1; next } /^```$/ { f = 0 } f' "$guide" >masters.sql
load=$(awk '/^run, while no program has the file open:$/ { f = 1; next } f && /^$/ && seen { exit }
            f && /^    / { seen = 1; print substr($0, 5) }' "$guide")
[[ -s masters.sql && $load == *isql-fb* ]] || fail "the loading example is not where it was"
generators=$(grep -A1 '^    echo "select gen_id(' "$guide" | grep -v '^--$' | sed 's/^    //')
[[ $(grep -c 'gen_id(' <<<"$generators") -ge 3 ]] || fail "the generators' lines are not where they were"

sql() { isql-fb -user SYSDBA -charset UTF8 -q "$@"; }
value() { echo "set heading off; $1" | sql ~/holventa/HOLVENTA.FDB | tr -d ' \n'; }

# On an empty office the example loads, and sato's password is then set.
echo "admin's password" | holventa-sitesetup ~/holventa >/dev/null
bash -euo pipefail -c "$load" <<<"sato's password" >/dev/null || fail "the loading example fails on an empty office"
# What the guide's lines set for themselves, so that isql-fb can lock the database here as well.
export FIREBIRD_LOCK=/tmp/holventa-engine-$(id -u)/lock
[[ $(value "select count(*) from MAS_SYAIN where USER_ID = 'sato' and USER_PASS starting with '\$argon2';") == 1 ]] ||
    fail "sato has no password after loading"

# A generator stepped back makes a new customer take a number that is taken: refused, and the refusal uses the number
# up, so that the next one goes through by itself.
customer="insert into MAS_TOKUI (T_CD, T_NAME01) values (gen_id(TOKUI_ID, 1), '試し');"
echo "select gen_id(TOKUI_ID, -1) from RDB\$DATABASE;" | sql ~/holventa/HOLVENTA.FDB >/dev/null
refused=$(echo "$customer" | sql -bail ~/holventa/HOLVENTA.FDB 2>&1) && fail "a customer of a taken code was stored"
[[ $refused == *"violation of PRIMARY or UNIQUE KEY constraint"* ]] || fail "refused otherwise: $refused"
echo "$customer commit;" | sql -bail ~/holventa/HOLVENTA.FDB >/dev/null || fail "the next customer was refused too"
[[ $(value "select count(*) from MAS_TOKUI;") == 2 ]] || fail "the customers are not the two loaded and added"

# The guide's lines set each generator past its highest number again.
sql ~/holventa/HOLVENTA.FDB <<'SQL' >/dev/null
insert into DAT_SOVAN_S4 (SOVAN_CNT) values (7);
insert into DAT_OB_U (T_NO) values (9);
commit;
select gen_id(TOKUI_ID, -5), gen_id(DAT_SOVAN_S4_ID, -5), gen_id(DAT_OB_U_ID, -5) from RDB$DATABASE;
SQL
db=~/holventa/HOLVENTA.FDB ISC_PASSWORD=unused bash -euo pipefail -c "$generators" >/dev/null
for pair in TOKUI_ID:"max(T_CD) from MAS_TOKUI" DAT_SOVAN_S4_ID:"max(SOVAN_CNT) from DAT_SOVAN_S4" \
    DAT_OB_U_ID:"max(T_NO) from DAT_OB_U"; do
    generator=${pair%%:*}
    [[ $(value "select gen_id($generator, 0) - (select ${pair#*:}) from RDB\$DATABASE;") == 0 ]] ||
        fail "$generator is not set to the highest number by its line"
done

# On a site made with --sample the example, run as written, stops at its first taken code and loads nothing.
echo "admin's password" | holventa-sitesetup --sample ~/sample >/dev/null
sample_load=$(sed 's|~/holventa|~/sample|g' <<<"$load")
sample() { echo "set heading off; $1" | sql ~/sample/HOLVENTA.FDB | tr -d ' \n'; }
company=$(sample "select NAME from LOOK_KIHON where CD = 0;")
refused=$(bash -euo pipefail -c "$sample_load" <<<"sato's password" 2>&1) && fail "the example loads on a sample site"
[[ $refused == *"violation of PRIMARY or UNIQUE KEY constraint"* ]] || fail "refused otherwise: $refused"
[[ $(sample "select NAME from LOOK_KIHON where CD = 0;") == "$company" ]] ||
    fail "the refused example changed the sample's company"

# With other codes for the staff member, where the customer and the job name them too, and for the trader, it loads,
# and its job 1001 stands beside the sample's.
mkdir other && cd other
sed "s/values (1, 'ｻﾄｳ'/values (91, 'ｻﾄｳ'/; s/, 1, current_date);/, 91, current_date);/;
     s/gen_id(TOKUI_ID, 0), 1, /gen_id(TOKUI_ID, 0), 91, /; s/values (101, 'ﾐﾄﾞﾘﾉ'/values (191, 'ﾐﾄﾞﾘﾉ'/" \
    ../masters.sql >masters.sql
[[ $(grep -c '9[1]' masters.sql) == 4 ]] || fail "the example's codes are not where they were"
bash -euo pipefail -c "$sample_load" <<<"sato's password" >/dev/null || fail "the example with other codes fails"
[[ $(sample "select count(*) from DAT_KOUJI where K_NO = '1001';") == 2 ]] ||
    fail "the example's job 1001 is not beside the sample's"
[[ $(sample "select count(*) from DAT_KOUJI j join MAS_TOKUI t on t.T_CD = j.T_CD_1
             where j.K_NO = '1001' and j.TANTOU_CD1 = 91 and t.CD_TANTOU_1 = 91;") == 1 ]] ||
    fail "the example's job and customer do not name its staff member"
cd ..

echo "docs/office.md loads an empty office, and its generators' lines do what it says."
