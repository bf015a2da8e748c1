-- The shared database of a site: SQL dialect 3, character set CP943C.
--
-- What holds throughout:
--   * MAS_ tables are masters, DAT_ tables documents, LOOK_ tables codes and settings.
--   * E_DATE01 is the day a row was made and E_DATE02 the day it was last changed. A row whose E_DATE04 is set counts
--     as deleted. PC_NAME is the computer that wrote the row last.
--   * Amounts are yen. Search keys (T_KEY, CD_KEY) are half-width katakana.
--   * A work-type code is the major category * 100 + the middle category.
--   * There are no foreign keys: a document keeps its codes when the master row is gone, and categories are renumbered
--     through negative codes.
--
create generator TOKUI_ID;                      -- MAS_TOKUI.T_CD
create generator SOVAN_CNT_ID;                  -- set to the highest customer code by the customer import
create generator DAT_SOVAN_S4_ID;               -- a customer's funding plan
create generator KOUTEI_ID;                     -- DAT_E_KOUTEI.CNT
create generator MITUMORI_H_ID;                 -- DAT_MITUMORI_H.M_NO
create generator BUZAI_ID;                      -- MAS_BUZAI.BS_KUBUN of a material taken from an estimate
create generator DAT_OB_U_ID;                   -- DAT_OB_U.T_NO

-- Settings and codes --------------------------------------------------------------------------------------------------

-- Company settings, one row per code. Each program's work database has a table of the same layout.
create table LOOK_KIHON (
    CD smallint not null primary key,
    NAME varchar(255),
    JOUHOU varchar(20),
    HELP_CHK smallint,
    E_DATE01 date, E_DATE02 date
);

-- The head office and the branches.
create table LOOK_SITEN (
    CD smallint not null primary key,
    NAME varchar(100),
    DAIHYOU varchar(50),                      -- representative
    ZIP varchar(14),
    ADD1 varchar(100), ADD2 varchar(100),
    TEL varchar(14), FAX varchar(14)
);

-- Consumption tax.
create table LOOK_TAX_RATE (
    E_DATE01 date,                            -- first day of the rate
    E_DATE02 date,
    RATE double precision                     -- percent
);
insert into LOOK_TAX_RATE (E_DATE01, RATE) values ('2014-04-01', 8);

-- The revenue stamp of a contract, by its amount: from KIN_01 up to below KIN_02 (0: no limit) the duty is KIN_TAX.
create table LOOK_INSHI (KIN_01 double precision, KIN_02 double precision, KIN_TAX double precision);
insert into LOOK_INSHI (KIN_01, KIN_02, KIN_TAX) values (0, 1000000, 0);
insert into LOOK_INSHI (KIN_01, KIN_02, KIN_TAX) values (1000000, 2000000, 200);
insert into LOOK_INSHI (KIN_01, KIN_02, KIN_TAX) values (2000000, 3000000, 500);
insert into LOOK_INSHI (KIN_01, KIN_02, KIN_TAX) values (3000000, 5000000, 1000);
insert into LOOK_INSHI (KIN_01, KIN_02, KIN_TAX) values (5000000, 10000000, 5000);
insert into LOOK_INSHI (KIN_01, KIN_02, KIN_TAX) values (10000000, 20000000, 10000);
insert into LOOK_INSHI (KIN_01, KIN_02, KIN_TAX) values (50000000, 100000000, 20000);
insert into LOOK_INSHI (KIN_01, KIN_02, KIN_TAX) values (100000000, 500000000, 60000);
insert into LOOK_INSHI (KIN_01, KIN_02, KIN_TAX) values (500000000, 1000000000, 120000);
insert into LOOK_INSHI (KIN_01, KIN_02, KIN_TAX) values (1000000000, 5000000000, 360000);
insert into LOOK_INSHI (KIN_01, KIN_02, KIN_TAX) values (5000000000, 0, 480000);

-- Ready-made phrases for free-text fields.
create table LOOK_MEMO (
    CD smallint not null,                     -- the kind of field
    NAME char(70),
    CNT smallint                              -- order within the kind
);

-- Account items: 1xx materials, 2xx labour, 3xx subcontracting, 4xx expenses, from 500 others.
create table LOOK_KAMOKU (
    CD smallint not null primary key,
    NAME varchar(30),
    KUBUN smallint,                           -- ledger code
    BANGOU smallint                           -- 1: not taxable
);

-- The company calendar, one row per date. A date without a row is no working day.
create table LOOK_CALENDER (
    E_DATE01 date,
    K_WEEK varchar(10),                       -- 日, 月 ... 土
    K_OFF varchar(10)                         -- 休 on a holiday, else null
);
create unique index LOOK_CALENDER_DATE on LOOK_CALENDER (E_DATE01);

create table LOOK_TANI (CD smallint not null primary key, NAME varchar(12));     -- units
create table LOOK_HASUU (CD smallint not null primary key, NAME varchar(40));    -- rounding rules
create table LOOK_MENDAN (CD smallint not null primary key, NAME varchar(20));   -- how a customer was first met
create table LOOK_E_KUBUN (CD smallint not null primary key, NAME varchar(40));  -- sales categories
create table LOOK_LANK (CD smallint not null primary key, NAME varchar(40));     -- customer ranks
create table LOOK_TIKU (CD smallint not null primary key, NAME varchar(40));     -- districts
create table LOOK_UKEOI (CD smallint not null primary key, NAME varchar(40));    -- kinds of customer
create table LOOK_KOUZOU (CD smallint not null primary key, NAME varchar(40));   -- kinds of job
create table LOOK_KOUMIN (CD smallint not null primary key, NAME varchar(40));   -- private or public work
create table LOOK_OUTAI (CD smallint not null primary key, NAME varchar(40));    -- kinds of contact, from 0

-- Staff, traders and customers ----------------------------------------------------------------------------------------

create table MAS_SYAIN (
    CD integer not null primary key,
    CD_KEY varchar(40),
    NAME varchar(40),
    CD_SITEN smallint,                        -- LOOK_SITEN
    CD_SORT integer,                          -- order in the lists
    USER_ID varchar(40),                      -- login
    USER_PASS varchar(255),                   -- salted hash of the password
    -- Rights, held when above 0. KANRI_04 is the administrator's.
    KANRI_01 smallint, KANRI_02 smallint, KANRI_03 smallint, KANRI_04 smallint,
    -- Roles, held when above 0: KU_E sales, KU_S estimating, KU_K site management, and three others.
    KU_E smallint, KU_S smallint, KU_K smallint, KU_A smallint, KU_R smallint, KU_T smallint,
    DATE_02 date,                             -- day of leaving the company
    E_DATE01 date, E_DATE02 date, E_DATE03 date, E_DATE04 date,
    PC_NAME varchar(40)
);

-- Traders: subcontractors and suppliers.
create table MAS_SIIRE (
    T_CD integer not null primary key,
    CD_SITEN smallint,
    T_KEY varchar(100),
    T_NAME01 varchar(100), T_NAME02 varchar(100),
    T_NAME03 char(100),                       -- short name
    T_ZIP_CD varchar(10),
    T_ADD_1 varchar(100), T_ADD_2 varchar(100),
    T_DAIHYOU varchar(40),                    -- representative
    T_BUSYO varchar(40),                      -- department
    T_TANTOU varchar(40),                     -- person to ask for
    T_TEL varchar(20), T_FAX varchar(20),
    KU_KOUSYU smallint,                       -- work-type code
    KU_KAMOKU smallint,                       -- LOOK_KAMOKU
    KU_UKEOI smallint,                        -- 0: addressed as 御中, else as 様
    KU_TAX smallint,                          -- 0: tax is added, 1: included, 2: none
    KU_TAX_K smallint,                        -- tax is rounded 1: up, 2: half up, else down
    KU_G_KETA smallint,                       -- rounding of amounts
    KU_KAISYU smallint, KU_SEIKYU smallint, KU_T_KETA smallint, KU_KIN_K smallint, KU_SIME smallint, KU_HARAI smallint,
    KIN_01 double precision,
    KIN_02 double precision,                  -- percent paid by bill
    KIN_03 double precision,
    GINKOU_CD varchar(10),                    -- bank
    GINKOU_NAME varchar(40),
    GINKOU_S_CD varchar(10),                  -- its branch
    GINKOU_S_NAME varchar(40),
    GINKOU_KOUZA_CD smallint,                 -- 2: 当座, else 普通
    GINKOU_KOUZA_KANA varchar(100),           -- account holder
    BIKOU_01 varchar(100), BIKOU_02 varchar(100), BIKOU_03 varchar(100), BIKOU_04 varchar(100), BIKOU_05 varchar(100),
    E_DATE01 date, E_DATE02 date, E_DATE03 date, E_DATE04 date,
    PC_NAME varchar(40)
);
create index MAS_SIIRE_KEY on MAS_SIIRE (T_KEY);

-- Customers.
create table MAS_TOKUI (
    T_CD integer not null primary key,
    CD_SITEN smallint,
    T_KEY varchar(100),
    T_NAME01 varchar(100), T_NAME02 varchar(100),
    T_NAME03 char(100),                       -- short name
    T_ZIP_CD varchar(10),
    T_ADD_1 varchar(100), T_ADD_2 varchar(100),
    T_DAIHYOU varchar(40), T_BUSYO varchar(40), T_TANTOU varchar(40),
    T_TEL varchar(14), T_FAX varchar(14),
    CD_TANTOU_1 smallint,                     -- salesperson
    CD_TANTOU_2 smallint,
    CD_TIKU smallint,                         -- LOOK_TIKU
    KU_UKEOI smallint,                        -- LOOK_UKEOI
    KU_RANK smallint,                         -- LOOK_LANK
    KU_MENDAN smallint,                       -- LOOK_MENDAN
    KU_EIGYOU smallint,                       -- LOOK_E_KUBUN
    KU_KAISYU smallint, KU_SEIKYU smallint, KU_T_KETA smallint, KU_G_KETA smallint, KU_TAX smallint, KU_TAX_K smallint,
    KU_KIN_K smallint, KU_SIME smallint, KU_HARAI smallint,
    BIKOU_01 varchar(100),                    -- employer
    BIKOU_02 varchar(100),                    -- mobile telephone
    BIKOU_03 varchar(100),                    -- mobile mail
    BIKOU_04 varchar(100),                    -- e-mail
    BIKOU_05 varchar(100), BIKOU_06 varchar(100), BIKOU_07 varchar(100), BIKOU_08 varchar(100), BIKOU_09 varchar(100),
    BIKOU_10 varchar(100),
    KIN_01 double precision, KIN_02 double precision, KIN_03 double precision, KIN_04 double precision,
    DATE_BIRTH date,
    E_DATE01 date, E_DATE02 date, E_DATE03 date, E_DATE04 date,
    PC_NAME varchar(40)
);
create index MAS_TOKUI_KEY on MAS_TOKUI (T_KEY);
create index MAS_TOKUI_KEY_CODE on MAS_TOKUI (T_KEY, T_CD);
create index MAS_TOKUI_SALESPERSON on MAS_TOKUI (CD_TANTOU_1);
-- The highest code, which an import of customers raises the next code to.
create descending index MAS_TOKUI_LAST_CODE on MAS_TOKUI (T_CD);

-- A customer's family.
create table MAS_TOKUI_KAZOKU (
    T_CD integer,
    CNT integer,                              -- order within the family
    NAME varchar(100),
    ZOKUGARA varchar(20),                     -- relationship
    DATE_BIRTH date
);
create index MAS_TOKUI_KAZOKU_CUSTOMER on MAS_TOKUI_KAZOKU (T_CD);

-- Sales ---------------------------------------------------------------------------------------------------------------

-- The sales record of a customer. What it has in common with MAS_TOKUI is as wide as there.
create table DAT_SOVAN_S (
    T_CD integer, T_CD2 integer,              -- both the customer's code; records are found by T_CD2
    CD_TANTOU_1 smallint,                     -- salesperson
    CD_TIKU smallint,                         -- LOOK_TIKU
    KU_04 smallint,                           -- LOOK_E_KUBUN
    KU_05 smallint,                           -- LOOK_MENDAN
    KU_06 smallint,                           -- LOOK_LANK

    -- The household.
    T_KEY varchar(100),
    T_NAME01 varchar(100),
    T_TEL varchar(14), T_FAX varchar(14),
    T_ZIP_CD varchar(10),
    T_ADD_1 varchar(100), T_ADD_2 varchar(100),
    M_TEL varchar(100), M_MAIL varchar(200),  -- mobile telephone and mail
    E_MAIL varchar(200),
    DATE_BIRTH date,
    BIKOU_01 varchar(100),                    -- 勤務先
    KAZOKU_SU varchar(20),                    -- 家族人数
    GENKYO varchar(100),                      -- 現在の住い
    YATIN double precision,                   -- 家賃, in 10,000 yen like the next four
    KIN_13 double precision,                  -- 年収
    KIN_14 double precision,                  -- 合算年収
    KIN_15 double precision,                  -- 自己資金
    KIN_16 double precision,                  -- 贈与資金

    -- The house. Areas are square metres.
    K_NAME1 varchar(100),                     -- 工事名称
    TEKIYOU_01 varchar(100),                  -- 主要用途
    TEKIYOU_02 varchar(100),                  -- 工法構造
    TEKIYOU_03 varchar(100),                  -- 付帯工事
    TEKIYOU_04 varchar(100),                  -- 特約事項
    MADORI varchar(100),                      -- 間取り
    CAR_DAI varchar(20),                      -- 駐車台数
    MEN_1F double precision, MEN_2F double precision, MEN_3F double precision,
    MEN_5F double precision,                  -- 建築面積
    MEN_01 double precision,                  -- ロフト
    MEN_02 double precision,                  -- 吹抜
    MEN_03 double precision,                  -- ポーチ
    MEN_04 double precision,                  -- バルコニー
    MENSEKI double precision,                 -- 施工面積
    TANKA_1 double precision,                 -- 建物坪単価, in 10,000 yen

    -- The land.
    TEKIYOU_05 varchar(100),                  -- 建設地住所
    TEKIYOU_06 varchar(100),                  -- 土地所有者
    TEKIYOU_07 varchar(100),                  -- 抵当権設定
    TEKIYOU_08 varchar(100),                  -- 抵当設定者
    MEN_TOTI double precision,                -- 敷地面積
    KIN_01 double precision,                  -- 土地坪単価, in 10,000 yen
    CD_YOUTO smallint,                        -- 用途地域, coded as in DAT_KOUJI like the next two
    CD_BOUKA smallint,                        -- 防火指定
    CD_DOURO smallint,                        -- 道路種別
    T_X_01 double precision,                  -- 容積率
    T_X_02 double precision,                  -- 建ぺい率
    T_X_03 double precision,                  -- 道路幅員

    -- The budget.
    KIN_03 double precision,                  -- 土地資金
    KIN_04 double precision,                  -- 仲介料
    KIN_05 double precision,                  -- 建築工事
    KIN_06 double precision,                  -- 解体工事
    KIN_07 double precision,                  -- 地盤改良
    KIN_08 double precision,                  -- 土木工事
    KIN_09 double precision,                  -- 付帯工事
    KIN_10 double precision,                  -- 外構造園
    TAX_RATE double precision,                -- percent
    KU_HASUU smallint,                        -- rounding of the tax: -1 cut, 1 raise, 2 half
    KU_TYUUKAI smallint,                      -- 1 when a brokerage fee is due

    BIKOU_05 varchar(100), BIKOU_06 varchar(100), BIKOU_07 varchar(100), BIKOU_08 varchar(100), BIKOU_09 varchar(100),
    BIKOU_10 varchar(100),
    -- Percent done of the sales steps of the classes C, B and A, and the day of the latest done step.
    TASK_1 smallint, TASK_2 smallint, TASK_3 smallint, LAST_DATE date,
    E_DATE01 date, E_DATE02 date,
    E_DATE03 date,                            -- contract date
    E_DATE04 date,
    PC_NAME varchar(40)
);
create index DAT_SOVAN_S_CODE on DAT_SOVAN_S (T_CD);
create index DAT_SOVAN_S_CUSTOMER on DAT_SOVAN_S (T_CD2);
create index DAT_SOVAN_S_KEY on DAT_SOVAN_S (T_KEY);
create index DAT_SOVAN_S_RANK on DAT_SOVAN_S (KU_06);
create index DAT_SOVAN_S_REGISTERED on DAT_SOVAN_S (E_DATE01);
create index DAT_SOVAN_S_CONTRACT on DAT_SOVAN_S (E_DATE03);
create descending index DAT_SOVAN_S_LAST_CODE on DAT_SOVAN_S (T_CD);

-- The standard sales steps of each sales category. Codes: 1001... class C, 2001... B, 3001... A, 4001... S.
create table MAS_E_KOUTEI (
    CD smallint,
    E_KUBUN smallint,                         -- LOOK_E_KUBUN
    E_KOUTEI_1 varchar(60),                   -- task
    E_KOUTEI_2 varchar(100),                  -- points to check
    E_KOUTEI_3 varchar(255),                  -- note
    S_DATE1 date, E_DATE1 date
);

-- The checklists of a sales category, one per class of steps.
create table MAS_E_KOUTEI_2 (
    CD smallint,                              -- LOOK_E_KUBUN
    K_01 blob sub_type text, K_02 blob sub_type text, K_03 blob sub_type text, K_04 blob sub_type text
);

-- A customer's own sales steps.
create table DAT_E_KOUTEI (
    CNT integer,
    T_CD2 integer,                            -- customer
    CD smallint,                              -- as in MAS_E_KOUTEI, like the three texts
    E_KOUTEI_1 varchar(60), E_KOUTEI_2 varchar(100), E_KOUTEI_3 varchar(255),
    S_DATE1 date,                             -- planned
    E_DATE1 date                              -- done
);
create index DAT_E_KOUTEI_CUSTOMER on DAT_E_KOUTEI (T_CD2);
create index DAT_E_KOUTEI_PLANNED on DAT_E_KOUTEI (S_DATE1);
create index DAT_E_KOUTEI_DONE on DAT_E_KOUTEI (E_DATE1);

-- The company's default funding plan: one row per line of the screen ...
create table MAS_SOVAN_S2 (
    SOVAN_CNT integer,                        -- which line
    KOUMOKU01 varchar(100), KOUMOKU02 varchar(100), KOUMOKU03 varchar(100), KOUMOKU04 varchar(100),
    KOUMOKU05 varchar(100),
    KIN_01 double precision, KIN_02 double precision, KIN_03 double precision, KIN_04 double precision,
    KIN_05 double precision, KIN_06 double precision, KIN_07 double precision, KIN_08 double precision,
    KIN_09 double precision, KIN_10 double precision,
    KARIIRE01 double precision, KARIIRE02 double precision, KARIIRE03 double precision,
    KARIIRE01_2 double precision, KARIIRE02_2 double precision, KARIIRE03_2 double precision
);

-- ... and a single row with the columns of a customer's plan.
create table MAS_SOVAN_S3 (
    KOUMOKU01 varchar(100), KOUMOKU02 varchar(100), KOUMOKU03 varchar(100), KOUMOKU04 varchar(100),
    KOUMOKU05 varchar(100), KOUMOKU06 varchar(100), KOUMOKU07 varchar(100), KOUMOKU08 varchar(100),
    KOUMOKU09 varchar(100), KOUMOKU10 varchar(100), KOUMOKU11 varchar(100), KOUMOKU12 varchar(100),
    KOUMOKU13 varchar(100), KOUMOKU14 varchar(100), KOUMOKU15 varchar(100), KOUMOKU16 varchar(100),
    KOUMOKU17 varchar(100), KOUMOKU18 varchar(100), KOUMOKU19 varchar(100), KOUMOKU20 varchar(100),
    KOUMOKU21 varchar(100), KOUMOKU22 varchar(100), KOUMOKU23 varchar(100), KOUMOKU24 varchar(100),
    KOUMOKU25 varchar(100), KOUMOKU26 varchar(100), KOUMOKU27 varchar(100), KOUMOKU28 varchar(100),
    KOUMOKU29 varchar(100), KOUMOKU30 varchar(100), KOUMOKU31 varchar(100), KOUMOKU32 varchar(100),
    KOUMOKU33 varchar(100), KOUMOKU34 varchar(100), KOUMOKU35 varchar(100), KOUMOKU36 varchar(100),
    KOUMOKU37 varchar(100), KOUMOKU38 varchar(100), KOUMOKU39 varchar(100), KOUMOKU40 varchar(100),
    KOUMOKU41 varchar(100), KOUMOKU42 varchar(100), KOUMOKU43 varchar(100), KOUMOKU44 varchar(100),
    KOUMOKU45 varchar(100), KOUMOKU46 varchar(100), KOUMOKU47 varchar(100), KOUMOKU48 varchar(100),
    KOUMOKU49 varchar(100), KOUMOKU50 varchar(100), KOUMOKU51 varchar(100),
    KIN_01 double precision, KIN_02 double precision, KIN_03 double precision, KIN_04 double precision,
    KIN_05 double precision, KIN_06 double precision, KIN_07 double precision, KIN_08 double precision,
    KIN_09 double precision, KIN_10 double precision, KIN_11 double precision, KIN_12 double precision,
    KIN_13 double precision, KIN_14 double precision, KIN_15 double precision, KIN_16 double precision,
    KIN_17 double precision, KIN_18 double precision, KIN_19 double precision, KIN_20 double precision,
    KIN_21 double precision, KIN_22 double precision, KIN_23 double precision, KIN_24 double precision,
    KIN_25 double precision, KIN_26 double precision, KIN_27 double precision, KIN_28 double precision,
    KIN_29 double precision, KIN_30 double precision, KIN_31 double precision, KIN_32 double precision,
    KIN_33 double precision, KIN_34 double precision, KIN_35 double precision, KIN_36 double precision,
    KIN_37 double precision, KIN_38 double precision, KIN_39 double precision, KIN_40 double precision,
    KIN_41 double precision, KIN_42 double precision, KIN_43 double precision, KIN_44 double precision,
    KIN_45 double precision, KIN_46 double precision, KIN_47 double precision, KIN_48 double precision,
    KIN_49 double precision, KIN_50 double precision, KIN_51 double precision, KIN_52 double precision,
    KIN_53 double precision, KIN_54 double precision, KIN_55 double precision, KIN_56 double precision,
    KIN_57 double precision, KIN_58 double precision, KIN_59 double precision, KIN_60 double precision,
    KIN_61 double precision, KIN_62 double precision, KIN_63 double precision, KIN_64 double precision,
    KIN_65 double precision, KIN_66 double precision, KIN_67 double precision, KIN_68 double precision,
    KIN_69 double precision, KIN_70 double precision, KIN_71 double precision, KIN_72 double precision,
    KIN_73 double precision, KIN_74 double precision, KIN_75 double precision, KIN_76 double precision,
    KIN_77 double precision, KIN_78 double precision, KIN_79 double precision, KIN_80 double precision,
    KIN_81 double precision, KIN_82 double precision, KIN_83 double precision, KIN_84 double precision,
    KIN_85 double precision, KIN_86 double precision, KIN_87 double precision, KIN_88 double precision,
    KIN_89 double precision, KIN_90 double precision, KIN_91 double precision, KIN_92 double precision,
    KIN_93 double precision, KIN_94 double precision, KIN_95 double precision, KIN_96 double precision,
    KIN_97 double precision, KIN_98 double precision, KIN_99 double precision,
    E_DATE_01 date, E_DATE_02 date, E_DATE_03 date, E_DATE_04 date, E_DATE_05 date, E_DATE_06 date, E_DATE_07 date,
    E_DATE_08 date, E_DATE_09 date, E_DATE_10 date, E_DATE_11 date, E_DATE_12 date, E_DATE_13 date, E_DATE_14 date,
    E_DATE_15 date, E_DATE_16 date
);

-- The settings of the funding talk's simulation and comparisons, one row per P_NO.
create table MAS_SOVAN_X2 (
    P_NO integer,
    INT_01 integer, INT_02 integer, INT_03 integer, INT_04 integer, INT_05 integer, INT_06 integer, INT_07 integer,
    INT_08 integer, INT_09 integer, INT_10 integer, DOUBLE_01 double precision, DOUBLE_02 double precision,
    DOUBLE_03 double precision, DOUBLE_04 double precision, DOUBLE_05 double precision, DOUBLE_06 double precision,
    DOUBLE_07 double precision, DOUBLE_08 double precision, DOUBLE_09 double precision, DOUBLE_10 double precision
);

-- A customer's funding plans, a row for each time one is saved (SOVAN_CNT from DAT_SOVAN_S4_ID).
create table DAT_SOVAN_S4 (
    SOVAN_CNT integer not null primary key,
    T_CD2 integer,                            -- MAS_TOKUI
    KAISUU integer,
    KOUMOKU01 varchar(100), KOUMOKU02 varchar(100), KOUMOKU03 varchar(100), KOUMOKU04 varchar(100),
    KOUMOKU05 varchar(100), KOUMOKU06 varchar(100), KOUMOKU07 varchar(100), KOUMOKU08 varchar(100),
    KOUMOKU09 varchar(100), KOUMOKU10 varchar(100), KOUMOKU11 varchar(100), KOUMOKU12 varchar(100),
    KOUMOKU13 varchar(100), KOUMOKU14 varchar(100), KOUMOKU15 varchar(100), KOUMOKU16 varchar(100),
    KOUMOKU17 varchar(100), KOUMOKU18 varchar(100), KOUMOKU19 varchar(100), KOUMOKU20 varchar(100),
    KOUMOKU21 varchar(100), KOUMOKU22 varchar(100), KOUMOKU23 varchar(100), KOUMOKU24 varchar(100),
    KOUMOKU25 varchar(100), KOUMOKU26 varchar(100), KOUMOKU27 varchar(100), KOUMOKU28 varchar(100),
    KOUMOKU29 varchar(100), KOUMOKU30 varchar(100), KOUMOKU31 varchar(100), KOUMOKU32 varchar(100),
    KOUMOKU33 varchar(100), KOUMOKU34 varchar(100), KOUMOKU35 varchar(100), KOUMOKU36 varchar(100),
    KOUMOKU37 varchar(100), KOUMOKU38 varchar(100), KOUMOKU39 varchar(100), KOUMOKU40 varchar(100),
    KOUMOKU41 varchar(100), KOUMOKU42 varchar(100), KOUMOKU43 varchar(100), KOUMOKU44 varchar(100),
    KOUMOKU45 varchar(100), KOUMOKU46 varchar(100), KOUMOKU47 varchar(100), KOUMOKU48 varchar(100),
    KOUMOKU49 varchar(100), KOUMOKU50 varchar(100), KOUMOKU51 varchar(100), KOUMOKU52 varchar(100),
    KOUMOKU53 varchar(100), KOUMOKU54 varchar(100), KOUMOKU55 varchar(100), KOUMOKU56 varchar(100),
    KOUMOKU57 varchar(100), KOUMOKU58 varchar(100), KOUMOKU59 varchar(100), KOUMOKU60 varchar(100),
    KIN_01 double precision, KIN_02 double precision, KIN_03 double precision, KIN_04 double precision,
    KIN_05 double precision, KIN_06 double precision, KIN_07 double precision, KIN_08 double precision,
    KIN_09 double precision, KIN_10 double precision, KIN_11 double precision, KIN_12 double precision,
    KIN_13 double precision, KIN_14 double precision, KIN_15 double precision, KIN_16 double precision,
    KIN_17 double precision, KIN_18 double precision, KIN_19 double precision, KIN_20 double precision,
    KIN_21 double precision, KIN_22 double precision, KIN_23 double precision, KIN_24 double precision,
    KIN_25 double precision, KIN_26 double precision, KIN_27 double precision, KIN_28 double precision,
    KIN_29 double precision, KIN_30 double precision, KIN_31 double precision, KIN_32 double precision,
    KIN_33 double precision, KIN_34 double precision, KIN_35 double precision, KIN_36 double precision,
    KIN_37 double precision, KIN_38 double precision, KIN_39 double precision, KIN_40 double precision,
    KIN_41 double precision, KIN_42 double precision, KIN_43 double precision, KIN_44 double precision,
    KIN_45 double precision, KIN_46 double precision, KIN_47 double precision, KIN_48 double precision,
    KIN_49 double precision, KIN_50 double precision, KIN_51 double precision, KIN_52 double precision,
    KIN_53 double precision, KIN_54 double precision, KIN_55 double precision, KIN_56 double precision,
    KIN_57 double precision, KIN_58 double precision, KIN_59 double precision, KIN_60 double precision,
    KIN_61 double precision, KIN_62 double precision, KIN_63 double precision, KIN_64 double precision,
    KIN_65 double precision, KIN_66 double precision, KIN_67 double precision, KIN_68 double precision,
    KIN_69 double precision, KIN_70 double precision, KIN_71 double precision, KIN_72 double precision,
    KIN_73 double precision, KIN_74 double precision, KIN_75 double precision, KIN_76 double precision,
    KIN_77 double precision, KIN_78 double precision, KIN_79 double precision, KIN_80 double precision,
    KIN_81 double precision, KIN_82 double precision, KIN_83 double precision, KIN_84 double precision,
    KIN_85 double precision, KIN_86 double precision, KIN_87 double precision, KIN_88 double precision,
    KIN_89 double precision, KIN_90 double precision, KIN_91 double precision, KIN_92 double precision,
    KIN_93 double precision, KIN_94 double precision, KIN_95 double precision, KIN_96 double precision,
    KIN_97 double precision, KIN_98 double precision, KIN_99 double precision, KIN_100 double precision,
    KIN_101 double precision, KIN_102 double precision, KIN_103 double precision, KIN_104 double precision,
    KIN_105 double precision, E_DATE_01 date, E_DATE_02 date, E_DATE_03 date, E_DATE_04 date, E_DATE_05 date,
    E_DATE_06 date, E_DATE_07 date, E_DATE_08 date, E_DATE_09 date, E_DATE_10 date, E_DATE_11 date, E_DATE_12 date,
    E_DATE_13 date, E_DATE_14 date, E_DATE_15 date, E_DATE_16 date, E_DATE_17 date, E_DATE_18 date, E_DATE_19 date,
    E_DATE_20 date, E_DATE_21 date, E_DATE_22 date, E_DATE_23 date, E_DATE_24 date, E_DATE_25 date, E_DATE_26 date,
    E_DATE_27 date, E_DATE_28 date, E_DATE_29 date, E_DATE_30 date, E_DATE_31 date, E_DATE_32 date, E_DATE_33 date,
    E_DATE_34 date, E_DATE_35 date, E_DATE_36 date, E_DATE_37 date, E_DATE_38 date, E_DATE_39 date, E_DATE_40 date,
    E_DATE_41 date, E_DATE_42 date, E_DATE_43 date, E_DATE_44 date, E_DATE_45 date, E_DATE_46 date, E_DATE_47 date,
    E_DATE_48 date, E_DATE_49 date, E_DATE_50 date, E_DATE_51 date, E_DATE_52 date, E_DATE_53 date, E_DATE_54 date,
    E_DATE_55 date, E_DATE_56 date, E_DATE_57 date, E_DATE_58 date, E_DATE_59 date, E_DATE_60 date, PC_NAME varchar(40)
);
create index DAT_SOVAN_S4_CUSTOMER on DAT_SOVAN_S4 (T_CD2);

-- Work categories and materials ---------------------------------------------------------------------------------------

-- Major categories.
create table MAS_KOUSYU_01 (
    CNT integer,                              -- order in the list
    BL_KUBUN smallint,
    NAME01 varchar(40), NAME02 varchar(40),
    E_DATE01 date, E_DATE02 date, E_DATE04 date,
    PC_NAME varchar(40)
);

-- Middle categories, which are the work types.
create table MAS_KOUSYU_02 (
    CNT integer,                              -- order within the major category
    BL_KUBUN smallint, BM_KUBUN smallint,
    NAME01 varchar(40), NAME02 varchar(40),
    KU_KAMOKU smallint,                       -- LOOK_KAMOKU
    E_DATE01 date, E_DATE02 date, E_DATE04 date,
    PC_NAME varchar(40)
);
create index MAS_KOUSYU_02_CATEGORY on MAS_KOUSYU_02 (BL_KUBUN, BM_KUBUN);

-- A second list of work types, which a setting makes the work-type picker show instead.
create table MAS_KOUSYU (BL_KUBUN smallint, BM_KUBUN smallint, NAME01 varchar(40));

-- Materials.
create table MAS_BUZAI (
    BL_KUBUN smallint, BM_KUBUN smallint,
    BS_KUBUN integer,                         -- number within the middle category
    KU_KAMOKU smallint,                       -- LOOK_KAMOKU
    NAME01 varchar(40),                       -- 名称
    NAME02 varchar(40),                       -- 摘要
    NAME03 varchar(20),                       -- 備考
    TANI varchar(6),                          -- unit
    KIN_01 double precision,                  -- cost
    KIN_02 double precision,                  -- unit price
    KIN_05 double precision,
    KIN_06 double precision,                  -- list price
    G_RITU integer, T_RITU integer, K_RITU double precision,
    TAX_KU smallint,
    B_CD varchar(20),                         -- material code
    S_CD integer,                             -- trader
    KETA smallint,                            -- decimals of a quantity
    E_DATE01 date, E_DATE02 date, E_DATE04 date,
    PC_NAME varchar(40)
);
create index MAS_BUZAI_CATEGORY on MAS_BUZAI (BL_KUBUN, BM_KUBUN, BS_KUBUN);
create index MAS_BUZAI_NAME on MAS_BUZAI (NAME01);
create index MAS_BUZAI_UNIT on MAS_BUZAI (TANI);

-- The columns of the last materials file imported: column CD of the file went to target CD2.
create table CMV_M (CD smallint, CD2 smallint);

-- The finishing tables belong to the take-off program. The materials master keeps their codes, names and prices in
-- step with its own: headers, items, and the data of jobs.
create table MAS_SIAGE01 (BUI smallint, BANGOU integer);

create table MAS_SIAGE02 (
    BUI smallint,                             -- above 0: a header's group; below 0: minus the work-type code
    BANGOU integer,                           -- the header within its group
    CNT smallint,
    KOUSYU smallint,                          -- work-type code
    BL_KUBUN smallint, BM_KUBUN smallint, BS_KUBUN integer,
    NAME_01 varchar(40), NAME_02 varchar(40),  -- with TAN, what ties an item to its material
    NAME_03 varchar(20),
    TAN varchar(6),
    B_CD varchar(20),
    KIN_01 double precision, KIN_02 double precision, KIN_03 double precision, KIN_04 double precision,
    KETA smallint,
    KAMOKU smallint,
    T_CD_2 integer,                           -- trader
    SAKUJO smallint,                          -- 1 while a purge has marked the item
    -- The take-off itself.
    WHCD_01 varchar(60), WHCD_02 varchar(60), WHCD_03 varchar(60),
    SIKI_01 varchar(40), SIKI_02 varchar(40), SIKI_03 varchar(40), SIKI_04 varchar(200), KEISAN varchar(200),
    WHSUU double precision, WHSUU1 double precision, WHSUU2 double precision, WHSUU3 double precision,
    WHROS double precision, TAN_SUU double precision, J_KAZU double precision, M_KAZU double precision,
    MAX_SUU double precision, MIN_SUU double precision, IJOU_S double precision, MIMAN_S double precision,
    WHCD smallint, WHCD1 smallint, WHCD2 smallint, WHCD3 smallint, KOUHOU smallint
);
create index MAS_SIAGE02_NAME on MAS_SIAGE02 (NAME_01);

create table DAT_SIAGE02 (BUI smallint, KOUSYU smallint, BL_KUBUN smallint, BM_KUBUN smallint, TAN varchar(12));

-- Estimates -----------------------------------------------------------------------------------------------------------
-- The work tables of the estimating program have the same columns in the same order: rows are copied whole.

create table DAT_MITUMORI_H (
    M_NO integer not null primary key,
    T_CD integer,                             -- customer
    CD_SITEN smallint,
    NAME01 varchar(80),                       -- customer's name
    NAME02 varchar(160),                      -- job name
    NAME03 varchar(80),                       -- site
    NAME04 varchar(80),                       -- validity
    NAME05 varchar(80), NAME06 varchar(80),   -- the same as MEMO01 and MEMO02
    NAME07 varchar(80), NAME08 varchar(80),   -- names of the salesperson and the estimator
    MEMO01 varchar(80), MEMO02 varchar(80), MEMO03 varchar(80), MEMO04 varchar(80), MEMO05 varchar(80),
    MEMO06 varchar(80), MEMO07 varchar(80), MEMO08 varchar(80), MEMO09 varchar(80), MEMO10 varchar(80),
    MEMO11 varchar(80), MEMO12 varchar(80), MEMO13 varchar(80), MEMO14 varchar(80), MEMO15 varchar(80),
    MEMO16 varchar(80), MEMO17 varchar(80), MEMO18 varchar(80), MEMO19 varchar(80), MEMO20 varchar(80),
    MEMO21 varchar(80), MEMO22 varchar(80), MEMO23 varchar(80), MEMO24 varchar(80), MEMO25 varchar(80),
    MEMO26 varchar(80),
    TANTOU_CD1 smallint, TANTOU_CD2 smallint,  -- salesperson, estimator
    JU_BAN varchar(80),                       -- job number
    KIN_01 double precision,                  -- sum of the lines
    KIN_02 double precision,                  -- discount, as a positive amount
    KIN_03 double precision,                  -- tax
    KIN_04 double precision,                  -- total
    KIN_05 double precision,                  -- cost
    KIN_06 double precision,
    ZEI_RITU double precision,                -- tax rate in percent
    KU_TAX smallint,
    KU_TAX_K smallint,                        -- tax is rounded -1: down, 1: up, 2: half up; 999: in the prices
    MITU_KU smallint,                         -- 0: under negotiation, 1: ordered, -1: void, -2: invoiced
    E_DATE01 date, E_DATE02 date,
    E_DATE03 date,                            -- estimate date
    E_DATE04 date,
    PC_NAME varchar(40),
    KU_ROCK smallint,                         -- above 0: may not be overwritten
    M_NO2 integer
);
create descending index DAT_MITUMORI_H_NEWEST on DAT_MITUMORI_H (M_NO);
create index DAT_MITUMORI_H_CUSTOMER on DAT_MITUMORI_H (T_CD);

-- The lines of all three levels. A summary line has only L_KUBUN above 0, a breakdown line M_KUBUN too, and a detail
-- line all three.
create table DAT_MITUMORI_M (
    CNT integer,                              -- order under the parent line
    M_NO integer,
    L_KUBUN smallint, M_KUBUN smallint, S_KUBUN integer,
    -- The material in MAS_BUZAI.
    BL_KUBUN smallint, BM_KUBUN smallint, BS_KUBUN integer,
    S_KETA smallint,
    NAME01 varchar(80),                       -- 名称
    NAME02 varchar(80),                       -- 摘要
    NAME03 varchar(80),                       -- 備考
    B_CD varchar(20),
    TAN varchar(12),                          -- unit
    J_KAZU double precision,                  -- quantity to buy
    M_KAZU double precision,                  -- quantity estimated
    KIN_01 double precision,                  -- cost
    KIN_02 double precision,                  -- unit price
    KIN_03 double precision,                  -- J_KAZU * KIN_01
    KIN_04 double precision,                  -- M_KAZU * KIN_02
    KIN_05 double precision, KIN_06 double precision,
    G_MODE double precision,                  -- subtotal group
    KAMOKU smallint,                          -- LOOK_KAMOKU; 9999: has breakdown lines, 9998: has detail lines
    S_CD integer,                             -- trader; below 0: the company itself
    KEISAN_1 varchar(255), KEISAN_2 varchar(255),
    KU_S_KETA smallint,                       -- -999: subtotal line, 4: quantities with four decimals
    KU_TAX smallint,                          -- above 0: not taxable
    KU_TAX_K smallint,
    S_NAME varchar(20),                       -- trader's name
    E_DATE01 date, E_DATE02 date, E_DATE03 date,
    E_DATE04 date,                            -- set on the lines of an overwritten version
    PC_NAME varchar(40)
);
create index DAT_MITUMORI_M_ESTIMATE on DAT_MITUMORI_M (M_NO);
create index DAT_MITUMORI_M_CATEGORY on DAT_MITUMORI_M (BL_KUBUN, BM_KUBUN);

-- Jobs and orders -----------------------------------------------------------------------------------------------------

create table DAT_KOUJI (
    CNT integer generated by default as identity,
    K_NO varchar(20),                         -- job number
    K_NO2 integer, T_CD_4 integer,            -- the same as a number, to sort by
    T_CD_1 integer,                           -- customer
    T_NAME01 varchar(120),
    M_NO integer,                             -- estimate
    K_NAME1 varchar(80), K_NAME2 varchar(80),
    K_BIKOU0 varchar(80),                     -- note
    K_BIKOU1 varchar(80),                     -- short name
    ZIP_CD varchar(20),
    K_BASYO1 varchar(80), K_BASYO2 varchar(80),
    KUBUN_11 smallint,                        -- LOOK_SITEN
    CD_SITEN smallint,
    SITEN_NO1 smallint,                       -- 2: orders were registered under a branch's name
    KUBUN_02 smallint,                        -- LOOK_KOUMIN
    KUBUN_03 smallint,                        -- LOOK_KOUZOU
    KUBUN_04 smallint, KUBUN_07 smallint, KUBUN_08 smallint,
    -- Staff: 1 sales, 2 estimating, 3 site management.
    TANTOU_CD1 integer, TANTOU_CD2 integer, TANTOU_CD3 integer, TANTOU_CD4 integer,
    TANTOU_NAME01 varchar(40), TANTOU_NAME02 varchar(40), TANTOU_NAME03 varchar(40), TANTOU_NAME04 varchar(40),
    KIN_02 double precision,                  -- contract amount
    KIN_03 double precision,                  -- additions
    KIN_04 double precision,                  -- reductions
    KIN_05 double precision,                  -- total
    TAX_02 double precision,
    ZEI_RITU double precision,                -- tax rate in percent
    X_DATE01 date,                            -- order received
    X_DATE02 date,                            -- planned start
    X_DATE03 date,                            -- contract
    X_DATE04 date,                            -- laying of the sills
    X_DATE05 date,                            -- raising of the frame
    X_DATE06 date,                            -- planned completion
    X_DATE07 date,                            -- completion, from which inspections fall due
    X_DATE09 date,                            -- all traders paid
    X_DATE10 date,                            -- all money received
    TEKIYOU_YOUTO varchar(60),                -- 主要用途
    TEKIYOU_KOUZOU varchar(60),               -- 工法構造
    CD_YOUTO smallint,                        -- 用途地域
    CD_BOUKA smallint,                        -- 防火指定
    CD_DOURO smallint,                        -- 道路種別
    YOUSEKI_RITU double precision,            -- 容積率
    KENPEI_RITU double precision,             -- 建ぺい率
    DOURO_HABA double precision,              -- 道路幅員
    MEN_TOTI double precision,                -- 敷地面積
    MENSEKI double precision,                 -- 延床面積, and that of each storey
    MEN_1F double precision, MEN_2F double precision, MEN_3F double precision, MEN_4F double precision,
    MEN_5F double precision,
    BUI_CD00 smallint, BUI_CD01 smallint, BUI_CD02 smallint, BUI_CD03 smallint, BUI_CD04 smallint, BUI_CD05 smallint,
    BUI_CD06 smallint, BUI_CD07 smallint, BUI_CD08 smallint, BUI_CD09 smallint, BUI_CD10 smallint, BUI_CD11 smallint,
    E_DATE01 date, E_DATE02 date, E_DATE03 date, E_DATE04 date,
    PC_NAME varchar(40)
);
create index DAT_KOUJI_NUMBER on DAT_KOUJI (K_NO);
create index DAT_KOUJI_CUSTOMER on DAT_KOUJI (T_CD_1);
create descending index DAT_KOUJI_RECEIVED on DAT_KOUJI (X_DATE01);
create index DAT_KOUJI_DUE on DAT_KOUJI (X_DATE06);
create index DAT_KOUJI_COMPLETED on DAT_KOUJI (X_DATE07);

-- The budget of a job: one row per work type, trader and order.
create table DAT_JIKKOU (
    K_NO varchar(20),
    KOUSYU smallint,                          -- work-type code; 0: not set
    L_KUBUN smallint, M_KUBUN smallint,       -- its two parts
    T_CD_2 integer,                           -- trader; 0: none yet
    H_DATE date,                              -- order date
    HT_NO integer,                            -- order number within the job; 0: not ordered yet
    Y_DATE date,
    KIN_03 double precision,                  -- 実行予算: the sum of the lines' KIN_04
    KIN_04 double precision,                  -- 発注金額: the sum of the lines' KIN_03
    KIN_05 double precision,                  -- 設計予算
    KIN_06 double precision,                  -- KIN_05 - KIN_04
    TAX_KU smallint,
    TAX_RATE double precision,                -- percent
    S_DATE_0 date, E_DATE_0 date,             -- first and last day of the work
    -- Up to five stages: name, first day, last day, amount and percent of the order.
    KOUTEI_01 varchar(40), S_DATE_01 date, E_DATE_01 date, KIN_DEKI_01 double precision, KINSATEI_01 double precision,
    KOUTEI_02 varchar(40), S_DATE_02 date, E_DATE_02 date, KIN_DEKI_02 double precision, KINSATEI_02 double precision,
    KOUTEI_03 varchar(20), S_DATE_03 date, E_DATE_03 date, KIN_DEKI_03 double precision, KINSATEI_03 double precision,
    KOUTEI_04 varchar(20), S_DATE_04 date, E_DATE_04 date, KIN_DEKI_04 double precision, KINSATEI_04 double precision,
    KOUTEI_05 varchar(40), S_DATE_05 date, E_DATE_05 date, KIN_DEKI_05 double precision, KINSATEI_05 double precision,
    KOUKI_01 smallint, KOUKI_02 smallint, KOUKI_03 smallint, KOUKI_04 smallint, KOUKI_05 smallint,
    KAMOKU smallint,
    CD_SITEN smallint,
    E_DATE04 date
);
create index DAT_JIKKOU_JOB on DAT_JIKKOU (K_NO);
create index DAT_JIKKOU_WORK_TYPE on DAT_JIKKOU (KOUSYU, T_CD_2);
create index DAT_JIKKOU_DELETED on DAT_JIKKOU (E_DATE04);

-- Order lines. A line belongs to the budget row of the same job, work type, trader, order date and order number.
create table DAT_JIKKOU_MEISAI (
    K_NO varchar(20),
    L_KUBUN smallint, M_KUBUN smallint,       -- work type
    S_KUBUN integer,                          -- number within the job
    KAMOKU smallint,                          -- LOOK_KAMOKU; -101: empty line, -999: discount line
    T_NAME01 varchar(80),                     -- 名称
    T_NAME02 varchar(80),                     -- 摘要
    T_NAME03 varchar(80),                     -- 備考
    B_CD varchar(20),
    TAN varchar(12),                          -- unit
    J_KAZU double precision,                  -- quantity
    M_KAZU double precision,
    KIN_01 double precision,                  -- unit price
    KIN_02 double precision,
    KIN_03 double precision,                  -- amount ordered
    KIN_04 double precision,                  -- 実行予算
    KIN_05 double precision,                  -- 設計予算
    KIN_06 double precision,
    TAX_KU smallint,
    G_MODE smallint,
    T_CD_2 integer,                           -- trader
    H_DATE date,                              -- order date
    HT_NO integer,                            -- order number
    Y_DATE date,
    CD_SITEN smallint, KU_TUIKA smallint, KU_KAMOKU_M smallint,
    E_DATE01 date, E_DATE02 date, E_DATE03 date, E_DATE04 date
);
create index DAT_JIKKOU_MEISAI_JOB on DAT_JIKKOU_MEISAI (K_NO);
create index DAT_JIKKOU_MEISAI_KIND on DAT_JIKKOU_MEISAI (KAMOKU);
create index DAT_JIKKOU_MEISAI_CATEGORY on DAT_JIKKOU_MEISAI (L_KUBUN, M_KUBUN);
create descending index DAT_JIKKOU_MEISAI_NEWEST on DAT_JIKKOU_MEISAI (H_DATE);

-- Purchase lines, which the payments program writes.
create table DAT_MEISAI03 (
    K_NO varchar(20),
    E_DATE date,                              -- day of the purchase
    T_CD_2 integer,                           -- trader
    KU_KOUSYU smallint,                       -- work-type code
    L_KUBUN smallint, M_KUBUN smallint,       -- its two parts
    NAME01 varchar(80), NAME02 varchar(80),
    TANI varchar(12),
    J_KAZU double precision, M_KAZU double precision,
    KIN_01 double precision, KIN_02 double precision,
    E_DATE04 date
);
create index DAT_MEISAI03_JOB on DAT_MEISAI03 (K_NO);
create descending index DAT_MEISAI03_NEWEST on DAT_MEISAI03 (E_DATE);
create index DAT_MEISAI03_WORK_TYPE on DAT_MEISAI03 (KU_KOUSYU);

-- Schedules and photos ------------------------------------------------------------------------------------------------

-- Construction methods; 0 is the default one.
create table MAS_KOUTEI_KOUHOU (CD smallint not null primary key, KOUJI_NAME varchar(20));

-- The standard steps of each method. Days are working days.
create table MAS_K_KOUTEI (
    KU_KOUJI integer,                         -- method
    KOUJI_NAME varchar(80),                   -- name of the section
    CD1 smallint,                             -- section, 0 to 7
    CD2 smallint,                             -- order within the section
    CD3 smallint,                             -- duration
    CD4 smallint,                             -- first day, counted from the start of the section
    CD5 smallint,
    T_CD2 integer,                            -- trader
    E_KOUTEI_1 varchar(60),                   -- 工程名
    E_KOUTEI_2 varchar(100),                  -- 検査項目
    E_KOUTEI_3 varchar(255),                  -- 検査内容
    E_KOUTEI_4 varchar(80),                   -- trader's name
    S_DATE1 date, S_DATE2 date, S_DATE3 date
);
create index MAS_K_KOUTEI_SECTION on MAS_K_KOUTEI (KU_KOUJI, CD1);

-- The schedule of a job.
create table DAT_K_KOUTEI (
    CNT integer,                              -- row within the section
    K_NO varchar(20),
    SUB_NO smallint,                          -- the method it was made from
    T_CD2 integer,
    CD1 smallint, CD2 smallint, CD3 smallint,  -- as in MAS_K_KOUTEI, like the four texts
    CD4 smallint, CD5 smallint,               -- first and last day, counted from the start of the job
    E_KOUTEI_1 varchar(60), E_KOUTEI_2 varchar(100), E_KOUTEI_3 varchar(255), E_KOUTEI_4 varchar(80),
    S_DATE1 date, E_DATE1 date,               -- planned
    S_DATE2 date, E_DATE2 date,               -- actual
    S_DATE3 date, E_DATE3 date                -- as last scheduled, to measure a shift against
);
create index DAT_K_KOUTEI_JOB on DAT_K_KOUTEI (K_NO, CD1);

-- Photo ledgers: thirty slots per job and step. The photos themselves are files.
create table DAT_SYASIN (
    CNT integer,
    K_NO varchar(20),
    CD1 smallint, CD2 smallint,               -- section and step
    CD3 smallint,                             -- slot
    CD4 double precision,                     -- photo number; null without a photo
    CD5 smallint,
    E_KOUTEI_1 varchar(120),                  -- 工程名
    E_KOUTEI_2 varchar(255),                  -- 検査項目
    E_KOUTEI_3 varchar(255),                  -- 検査内容
    E_KOUTEI_4 varchar(255),                  -- 検査結果
    E_KOUTEI_5 varchar(255),                  -- path of the photo
    S_DATE1 date, E_DATE1 date,               -- planned
    S_DATE2 date, E_DATE2 date,               -- actual
    PHOT_DATA blob
);
create index DAT_SYASIN_STEP on DAT_SYASIN (K_NO, CD1, CD2);

-- After-care ----------------------------------------------------------------------------------------------------------

-- The check items of each inspection.
create table MAS_TENKEN (
    CD smallint,                              -- order within the inspection
    BUI varchar(20),                          -- part of the house
    TENKEN varchar(50),                       -- how to check
    KOUMOKU varchar(50),                      -- what to check
    KIKAN smallint                            -- 0: on completion; 1 to 7: after 1, 3, 6 months, 1, 2, 5, 10 years
);

-- Contacts with customers: what was received, and how it was handled.
create table DAT_OB_U (
    T_NO integer not null primary key,
    S_NO integer,                             -- T_NO once handled, else null
    S_DATE1 date, E_DATE1 date,               -- received, handled
    T_CD integer,                             -- customer
    U_TANTOU smallint, S_TANTOU smallint,     -- staff who received it and who handle it
    U_CD smallint,                            -- LOOK_OUTAI; 999: an inspection that has fallen due
    BIKOU1 varchar(60), MEMO1 varchar(255),   -- what was received
    BIKOU2 varchar(60), MEMO2 varchar(255),   -- what was done
    E_DATE01 date, E_DATE02 date, E_DATE03 date, E_DATE04 date,
    PC_NAME varchar(40)
);
create index DAT_OB_U_CUSTOMER on DAT_OB_U (T_CD);
create index DAT_OB_U_RECEIVED on DAT_OB_U (S_DATE1);
create index DAT_OB_U_HANDLED on DAT_OB_U (S_NO);
