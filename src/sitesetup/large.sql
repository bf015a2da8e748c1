-- The rows of --large, made inside the database from a table of numbers. They come on top of the sample, whose staff
-- and codes they use, and are the same on every run but for their dates, which end around today.
-- A "left join ... on 1 = 1" is a cross join that keeps the rows of one document together.

create table NUMBERS (N integer not null primary key);
create table SURNAMES (N integer not null primary key, NAME varchar(10), KANA varchar(10));
create table GIVEN_NAMES (N integer not null primary key, NAME varchar(10), KANA varchar(10));
create table WORDS (N integer not null primary key, NAME varchar(20), UNIT varchar(6));
create table LINE_PLACES (L smallint, M smallint, S smallint, CNT smallint, DETAILS smallint);

insert into NUMBERS
select row_number() over () from (select 1 as ONE from RDB$TYPES a, RDB$TYPES b, RDB$TYPES c rows 200000);

insert into SURNAMES
select T_CD - 1, substring(T_NAME01 from 1 for position('　', T_NAME01) - 1),
       substring(T_KEY from 1 for position(' ', T_KEY) - 1)
from MAS_TOKUI where T_CD <= 17;

insert into GIVEN_NAMES
select T_CD - 1, substring(T_NAME01 from position('　', T_NAME01) + 1), substring(T_KEY from position(' ', T_KEY) + 1)
from MAS_TOKUI where T_CD <= 16;

insert into WORDS select row_number() over () - 1, NAME01, TANI from MAS_BUZAI rows 40;

-- 300 traders, 1001 to 1300, spread over the work types below.
insert into MAS_SIIRE (T_CD, T_KEY, T_NAME01, T_NAME03, T_ZIP_CD, T_ADD_1, T_TEL, KU_KOUSYU, KU_UKEOI, KU_TAX)
select 1000 + n.N, s.KANA || 'ｺｳｷﾞｮｳ' || n.N, '株式会社' || s.NAME || '工業' || n.N, s.NAME || '工業' || n.N, '420-9902',
       '静岡県緑野市東町' || n.N, '054-001-' || (1000 + n.N), (11 + mod(n.N / 10, 20)) * 100 + 1 + mod(n.N, 10), 0, 0
from NUMBERS n left join SURNAMES s on s.N = mod(n.N, 17)
where n.N <= 300;

-- 200,000 materials: the major categories 11 to 30, each with 10 middle ones of 1,000 materials.
insert into MAS_KOUSYU_01 (CNT, BL_KUBUN, NAME01) select N, N, '大項目' || N from NUMBERS where N between 11 and 30;

insert into MAS_KOUSYU_02 (CNT, BL_KUBUN, BM_KUBUN, NAME01, KU_KAMOKU)
select m.N, l.N, m.N, '中項目' || l.N || '-' || m.N, 101
from NUMBERS l left join NUMBERS m on m.N <= 10
where l.N between 11 and 30;

insert into MAS_BUZAI (BL_KUBUN, BM_KUBUN, BS_KUBUN, KU_KAMOKU, NAME01, NAME02, TANI, KIN_01, KIN_02, B_CD, S_CD)
select n.L, n.M, n.S, 101, w.NAME || ' ' || n.N, '型番 ' || mod(n.N * 37, 9973), w.UNIT, 80 * (1 + mod(n.N, 500)),
       100 * (1 + mod(n.N, 500)), n.L || '-' || n.M || '-' || lpad(n.S * 10, 5, '0'), 1001 + mod(n.N, 300)
from (select N, 11 + (N - 1) / 10000 as L, 1 + mod((N - 1) / 1000, 10) as M, 1 + mod(N - 1, 1000) as S from NUMBERS) n
left join WORDS w on w.N = mod(n.N, 40);

-- 100,000 customers, 1001 to 101000, met over eleven years. Every fifth has had a house built, one in fifty is being
-- negotiated with, and the rest were lost.
insert into MAS_TOKUI (T_CD, CD_SITEN, T_KEY, T_NAME01, T_ZIP_CD, T_ADD_1, T_TEL, BIKOU_02, CD_TANTOU_1, CD_TIKU,
                       KU_UKEOI, KU_RANK, KU_MENDAN, KU_EIGYOU, E_DATE01)
select 1000 + n.N, 1, s.KANA || ' ' || g.KANA, s.NAME || '　' || g.NAME, '420-990' || (1 + mod(n.N, 4)),
       '静岡県緑野市本町' || (1 + n.N / 1000) || '-' || (1 + mod(n.N, 1000)),
       '054-' || (100 + n.N / 10000) || '-' || lpad(mod(n.N, 10000), 4, '0'),
       '090-0000-' || lpad(mod(n.N, 10000), 4, '0'), decode(mod(n.N, 3), 0, 1, 1, 2, 5), 1 + mod(n.N, 4), 1,
       case when mod(n.N, 5) = 0 then 10 when mod(n.N, 50) = 1 then 1 + mod(n.N / 50, 5) else 98 end,
       1 + mod(n.N / 7, 10), 1 + mod(n.N / 11, 5), current_date - (100000 - n.N) / 25
from NUMBERS n left join SURNAMES s on s.N = mod(n.N, 17) left join GIVEN_NAMES g on g.N = mod(n.N, 16)
where n.N <= 100000;

insert into DAT_SOVAN_S (T_CD, T_CD2, CD_TANTOU_1, CD_TIKU, KU_04, KU_05, KU_06, T_KEY, T_NAME01, T_TEL, T_ZIP_CD,
                         T_ADD_1, M_TEL, E_DATE01, E_DATE03, KIN_05, TASK_1, TASK_2, TASK_3, LAST_DATE)
select T_CD, T_CD, CD_TANTOU_1, CD_TIKU, KU_EIGYOU, KU_MENDAN, KU_RANK, T_KEY, T_NAME01, T_TEL, T_ZIP_CD,
       T_ADD_1, BIKOU_02, E_DATE01, iif(KU_RANK = 10, E_DATE01, null), iif(KU_RANK = 10, 21000000, null),
       iif(KU_RANK < 10, 100, null), iif(KU_RANK < 10, 0, null), iif(KU_RANK < 10, 0, null),
       iif(KU_RANK < 10, current_date - mod(T_CD / 50, 30), null)
from MAS_TOKUI where T_CD > 1000;

-- Those being negotiated with have done five steps, the last within a month, and have five ahead of them.
insert into DAT_E_KOUTEI (CNT, T_CD2, CD, E_KOUTEI_1, S_DATE1, E_DATE1)
select gen_id(KOUTEI_ID, 1), r.T_CD2, iif(n.N <= 5, 1000 + n.N, 1995 + n.N), '打ち合わせ' || n.N,
       r.LAST_DATE + (n.N - 5) * 6, iif(n.N <= 5, r.LAST_DATE + (n.N - 5) * 6, null)
from DAT_SOVAN_S r left join NUMBERS n on n.N <= 10
where r.T_CD2 > 1000 and r.KU_06 < 10;

-- 20,000 estimates, 1001 to 21000, of 50 lines: 2 summary lines, 3 breakdown lines under each, 7 details under those.
-- Every detail of an estimate has the same amounts, so a parent's are those times the number of its DETAILS.
insert into LINE_PLACES
select l.N, m.N - 1, s.N - 1, iif(s.N > 1, s.N - 1, iif(m.N > 1, m.N - 1, l.N)), iif(s.N > 1, 1, iif(m.N > 1, 7, 21))
from NUMBERS l left join NUMBERS m on m.N <= 4 left join NUMBERS s on s.N <= iif(m.N = 1, 1, 8)
where l.N <= 2;

insert into DAT_MITUMORI_H (M_NO, T_CD, CD_SITEN, NAME01, NAME02, NAME03, NAME07, NAME08, TANTOU_CD1, TANTOU_CD2,
                            JU_BAN, KIN_01, KIN_02, KIN_03, KIN_04, KIN_05, ZEI_RITU, KU_TAX_K, MITU_KU, E_DATE01,
                            E_DATE03)
select 1000 + n.N, c.T_CD, 1, c.T_NAME01, c.T_NAME01 || '様邸　新築工事', c.T_ADD_1, s.NAME, '上田　健一', s.CD, 3,
       100000 + n.N, 21000000, 0, 2100000, 23100000, 16800000, 10, -1, 1, c.E_DATE01, c.E_DATE01
from NUMBERS n left join MAS_TOKUI c on c.T_CD = 1000 + 5 * n.N left join MAS_SYAIN s on s.CD = c.CD_TANTOU_1
where n.N <= 20000;

insert into DAT_MITUMORI_M (CNT, M_NO, L_KUBUN, M_KUBUN, S_KUBUN, BL_KUBUN, BM_KUBUN, BS_KUBUN, NAME01, NAME02, TAN,
                            J_KAZU, M_KAZU, KIN_01, KIN_02, KIN_03, KIN_04, KAMOKU, S_CD)
select p.CNT, 1000 + n.N, p.L, p.M, p.S, 10 + 2 * mod(n.N, 10) + p.L, p.M, p.S,
       case when p.S > 0 then '部材 ' || mod(n.N * 7 + p.S, 5000)
            when p.M > 0 then '中項目' || (10 + 2 * mod(n.N, 10) + p.L) || '-' || p.M
            else '大項目' || (10 + 2 * mod(n.N, 10) + p.L) end,
       iif(p.S > 0, '型番 ' || p.S, null), '式', 1, 1, 400000 * p.DETAILS, 500000 * p.DETAILS, 400000 * p.DETAILS,
       500000 * p.DETAILS, iif(p.S > 0, 101, iif(p.M > 0, 9998, 9999)), iif(p.S > 0, 1001 + mod(n.N + p.M, 300), null)
from NUMBERS n left join LINE_PLACES p on 1 = 1
where n.N <= 20000;

-- 20,000 jobs, "100001" to "120000", one per estimate; five are completed each day.
insert into DAT_KOUJI (K_NO, K_NO2, T_CD_4, T_CD_1, T_NAME01, M_NO, K_NAME1, K_BASYO1, KUBUN_11, KUBUN_02, KUBUN_03,
                       TANTOU_CD1, TANTOU_NAME01, TANTOU_CD2, TANTOU_NAME02, TANTOU_CD3, TANTOU_NAME03, KIN_02, KIN_05,
                       TAX_02, ZEI_RITU, X_DATE01, X_DATE02, X_DATE03, X_DATE06, X_DATE07, X_DATE09, X_DATE10)
select JU_BAN, JU_BAN, JU_BAN, T_CD, NAME01, M_NO, NAME02, NAME03, 1, 1, 1,
       TANTOU_CD1, NAME07, TANTOU_CD2, NAME08, 4, '遠藤　浩二', KIN_01, KIN_01,
       KIN_03, ZEI_RITU, E_DATE03, E_DATE03 + 30, E_DATE03, E_DATE03 + 150, DONE, DONE, DONE
from (select h.*, iif(h.E_DATE03 + 150 < current_date, h.E_DATE03 + 150, null) as DONE from DAT_MITUMORI_H h)
where M_NO > 1000;

-- Five orders per job, and five lines per order: 500,000 lines.
insert into DAT_JIKKOU (K_NO, KOUSYU, L_KUBUN, M_KUBUN, T_CD_2, H_DATE, HT_NO, KIN_03, KIN_04, KIN_05, KIN_06, TAX_RATE,
                        KAMOKU, S_DATE_0, E_DATE_0)
select j.K_NO, (11 + mod(j.K_NO2, 20)) * 100 + n.N, 11 + mod(j.K_NO2, 20), n.N, 1001 + mod(j.K_NO2 + n.N, 300),
       j.X_DATE01, n.N, 3360000, 3360000, 3360000, 0, 10, 101, j.X_DATE02 + 24 * (n.N - 1), j.X_DATE02 + 24 * n.N
from DAT_KOUJI j left join NUMBERS n on n.N <= 5
where j.K_NO2 > 100000;

insert into DAT_JIKKOU_MEISAI (K_NO, L_KUBUN, M_KUBUN, S_KUBUN, KAMOKU, T_NAME01, T_NAME02, TAN, J_KAZU, KIN_01, KIN_03,
                               KIN_04, KIN_05, T_CD_2, H_DATE, HT_NO)
select o.K_NO, o.L_KUBUN, o.M_KUBUN, 5 * (o.HT_NO - 1) + n.N, 101, '部材 ' || (o.T_CD_2 * 5 + n.N), '型番 ' || n.N, '式',
       1, 672000, 672000, 672000, 672000, o.T_CD_2, o.H_DATE, o.HT_NO
from DAT_JIKKOU o left join NUMBERS n on n.N <= 5
where o.T_CD_2 > 1000;

-- 200,000 contacts, numbered from 1001, fifty a day. One in a hundred is still open.
insert into DAT_OB_U (T_NO, S_NO, S_DATE1, E_DATE1, T_CD, U_TANTOU, S_TANTOU, U_CD, BIKOU1, BIKOU2)
select 1000 + N, iif(IS_OPEN, null, 1000 + N), RECEIVED, iif(IS_OPEN, null, RECEIVED), 1005 + 5 * mod(N * 7, 20000), 6,
       4 + mod(N, 2), mod(N, 7), 'お問い合わせ ' || N, iif(IS_OPEN, null, '訪問して対応')
from (select N, mod(N, 100) = 0 as IS_OPEN, current_date - (200000 - N) / 50 as RECEIVED from NUMBERS);

set generator TOKUI_ID to 101000;
set generator MITUMORI_H_ID to 21000;
set generator DAT_OB_U_ID to 201000;

drop table NUMBERS;
drop table SURNAMES;
drop table GIVEN_NAMES;
drop table WORDS;
drop table LINE_PLACES;
