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
[[ $(value "select count(*) from MAS_SYAIN where USER_ID = 'sato' and USER_PASS starting with '\$argon2';") == 1 ]] ||
    fail "sato has no password after loading"
export FIREBIRD_LOCK=/tmp/holventa-engine-$(id -u)/lock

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

# On a site made with --sample the example stops at its first taken code and loads nothing.
echo "admin's password" | holventa-sitesetup --sample ~/sample >/dev/null
before=$(echo "set heading off; select NAME from LOOK_KIHON where CD = 0;" | sql ~/sample/HOLVENTA.FDB)
refused=$(sql -bail -input masters.sql ~/sample/HOLVENTA.FDB 2>&1) && fail "the example loads on a sample site"
[[ $refused == *"violation of PRIMARY or UNIQUE KEY constraint"* ]] || fail "refused otherwise: $refused"
[[ $(echo "set heading off; select NAME from LOOK_KIHON where CD = 0;" | sql ~/sample/HOLVENTA.FDB) == "$before" ]] ||
    fail "the refused example changed the sample's company"
echo "docs/office.md loads an empty office, and its generators' lines do what it says."
