-- The 46 tables of the database, columns in their binding order: several
-- windows show "select *" results by position and the working tables are
-- filled by position.
--
-- Types: texts and memos are TEXT COLLATE NOCASE (keys and names compare
-- without regard to Latin letter case); date/time is DATETIME holding the
-- canonical text "yyyy-mm-dd hh:nn:ss" (a date alone at midnight), and date
-- parameters are bound in that form, so plain text order is time order and
-- the file needs no collation the stock shell lacks; MONEY and NUMBER
-- hold reals; YESNO holds 0/1. Grids and reports read these declared types.
-- Tables without a key of their own are written back by rowid.

-- Core business tables (21) ------------------------------------------------

CREATE TABLE [客户信息] (
    [客户编号] TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    [客户名称] TEXT COLLATE NOCASE,
    [电话] TEXT COLLATE NOCASE,
    [传真] TEXT COLLATE NOCASE,
    [主联系人] TEXT COLLATE NOCASE,
    [联系人手机] TEXT COLLATE NOCASE,
    [详细地址] TEXT COLLATE NOCASE,
    [电子邮箱] TEXT COLLATE NOCASE,
    [业务员] TEXT COLLATE NOCASE,
    [类型] TEXT COLLATE NOCASE,
    [客户阶段] TEXT COLLATE NOCASE,
    [状态] TEXT COLLATE NOCASE,
    [客户级别] TEXT COLLATE NOCASE,
    [备注信息] TEXT COLLATE NOCASE,
    [最后销售产品名称] TEXT COLLATE NOCASE,
    [客户来源] TEXT COLLATE NOCASE,
    [行业类别] TEXT COLLATE NOCASE,
    [省份] TEXT COLLATE NOCASE,
    [城市] TEXT COLLATE NOCASE,
    [网址] TEXT COLLATE NOCASE,
    [加入日期] DATETIME,
    [消费总额] MONEY,
    [维护费用] MONEY,
    [欠款金额] MONEY,
    [应收金额] MONEY,
    [实收金额] MONEY,
    [优惠金额] MONEY,
    [客户积分] INTEGER,
    [其它信息] TEXT COLLATE NOCASE,
    [对手信息] TEXT COLLATE NOCASE,
    [最后联系日期] DATETIME,
    [最后销售日期] DATETIME,
    [客户流失日期] DATETIME,
    [流失原因] TEXT COLLATE NOCASE,
    [加入月份] TEXT COLLATE NOCASE,
    [加入年份] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_客户信息_加入日期] ON [客户信息] ([加入日期]);
CREATE INDEX [ix_客户信息_最后联系日期] ON [客户信息] ([最后联系日期]);
CREATE INDEX [ix_客户信息_客户流失日期] ON [客户信息] ([客户流失日期]);
CREATE INDEX [ix_客户信息_加入月份] ON [客户信息] ([加入月份]);
CREATE INDEX [ix_客户信息_加入年份] ON [客户信息] ([加入年份]);

CREATE TABLE [客户联系人] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [客户编号] TEXT COLLATE NOCASE,
    [添加日期] DATETIME,
    [联系人] TEXT COLLATE NOCASE,
    [电话] TEXT COLLATE NOCASE,
    [地址邮编] TEXT COLLATE NOCASE,
    [部门职位] TEXT COLLATE NOCASE,
    [电子邮箱] TEXT COLLATE NOCASE,
    [其它信息] TEXT COLLATE NOCASE,
    [生日] DATETIME,
    [主联系人] YESNO NOT NULL DEFAULT 0
);
CREATE INDEX [ix_客户联系人_客户编号] ON [客户联系人] ([客户编号]);

CREATE TABLE [客户联系反馈] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [添加日期] DATETIME,
    [客户编号] TEXT COLLATE NOCASE,
    [客户名称] TEXT COLLATE NOCASE,
    [主题] TEXT COLLATE NOCASE,
    [内容描述] TEXT COLLATE NOCASE,
    [联系类型] TEXT COLLATE NOCASE,
    [重要程度] TEXT COLLATE NOCASE,
    [完成] TEXT COLLATE NOCASE,
    [完成日期] DATETIME,
    [管理员] TEXT COLLATE NOCASE,
    [业务员] TEXT COLLATE NOCASE,
    [所属部门] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_客户联系反馈_客户编号] ON [客户联系反馈] ([客户编号]);
CREATE INDEX [ix_客户联系反馈_添加日期] ON [客户联系反馈] ([添加日期]);

CREATE TABLE [客户事件] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [客户编号] TEXT COLLATE NOCASE,
    [客户名称] TEXT COLLATE NOCASE,
    [事件时间] DATETIME,
    [事件类型] TEXT COLLATE NOCASE,
    [内容] TEXT COLLATE NOCASE,
    [操作员] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_客户事件_客户编号] ON [客户事件] ([客户编号]);
CREATE INDEX [ix_客户事件_事件时间] ON [客户事件] ([事件时间]);

CREATE TABLE [客户提醒] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [提醒时间] TEXT COLLATE NOCASE,
    [提醒格式] TEXT COLLATE NOCASE,
    [客户编号] TEXT COLLATE NOCASE,
    [客户名称] TEXT COLLATE NOCASE,
    [提醒内容] TEXT COLLATE NOCASE,
    [添加日期] DATETIME,
    [提醒类型] INTEGER,
    [提醒对象] TEXT COLLATE NOCASE,
    [电话] TEXT COLLATE NOCASE,
    [管理员] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_客户提醒_客户编号] ON [客户提醒] ([客户编号]);

CREATE TABLE [客户工作日程] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [事务日期] DATETIME,
    [事务主题] TEXT COLLATE NOCASE,
    [事务内容] TEXT COLLATE NOCASE,
    [是否完成] TEXT COLLATE NOCASE,
    [提醒对象] TEXT COLLATE NOCASE,
    [业务员] TEXT COLLATE NOCASE,
    [管理员] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_客户工作日程_事务日期] ON [客户工作日程] ([事务日期]);

CREATE TABLE [客户合同] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [合同日期] DATETIME,
    [合同名称] TEXT COLLATE NOCASE,
    [说明] TEXT COLLATE NOCASE,
    [客户编号] TEXT COLLATE NOCASE,
    [客户名称] TEXT COLLATE NOCASE,
    [存放路径] TEXT COLLATE NOCASE,
    [合同金额] MONEY,
    [已结金额] MONEY,
    [业务员] TEXT COLLATE NOCASE,
    [完成情况] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_客户合同_客户编号] ON [客户合同] ([客户编号]);
CREATE INDEX [ix_客户合同_合同日期] ON [客户合同] ([合同日期]);

CREATE TABLE [客户维护费用] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [发生日期] DATETIME,
    [客户编号] TEXT COLLATE NOCASE,
    [客户名称] TEXT COLLATE NOCASE,
    [金额] MONEY,
    [业务员] TEXT COLLATE NOCASE,
    [备注] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_客户维护费用_客户编号] ON [客户维护费用] ([客户编号]);
CREATE INDEX [ix_客户维护费用_发生日期] ON [客户维护费用] ([发生日期]);
CREATE INDEX [ix_客户维护费用_业务员_发生日期] ON [客户维护费用] ([业务员],[发生日期]);

CREATE TABLE [客户兑换商品] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [兑换日期] DATETIME,
    [客户编号] TEXT COLLATE NOCASE,
    [客户名称] TEXT COLLATE NOCASE,
    [商品名称] TEXT COLLATE NOCASE,
    [兑换积分] INTEGER
);
CREATE INDEX [ix_客户兑换商品_客户编号] ON [客户兑换商品] ([客户编号]);

-- Sales, returns and payments share this table; a payment carries the
-- number of the sale it pays, so [销售单号] is not unique.
CREATE TABLE [客户销售信息] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [客户编号] TEXT COLLATE NOCASE,
    [原始票据号] TEXT COLLATE NOCASE,
    [销售日期] DATETIME,
    [销售单号] TEXT COLLATE NOCASE,
    [应收金额] MONEY,
    [实收金额] MONEY,
    [优惠金额] MONEY,
    [审核状态] TEXT COLLATE NOCASE,
    [业务员] TEXT COLLATE NOCASE,
    [备注] TEXT COLLATE NOCASE,
    [操作员] TEXT COLLATE NOCASE,
    [还款金额] MONEY,
    [客户名称] TEXT COLLATE NOCASE,
    [本次积分] INTEGER,
    [单据类型] TEXT COLLATE NOCASE,
    [欠款金额] MONEY,
    [所属部门] TEXT COLLATE NOCASE,
    [销售月份] TEXT COLLATE NOCASE,
    [销售年份] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_客户销售信息_客户编号] ON [客户销售信息] ([客户编号]);
CREATE INDEX [ix_客户销售信息_销售单号] ON [客户销售信息] ([销售单号]);
CREATE INDEX [ix_客户销售信息_销售日期] ON [客户销售信息] ([销售日期]);
CREATE INDEX [ix_客户销售信息_销售月份] ON [客户销售信息] ([销售月份]);
CREATE INDEX [ix_客户销售信息_销售年份] ON [客户销售信息] ([销售年份]);
CREATE INDEX [ix_客户销售信息_业务员_销售日期] ON [客户销售信息] ([业务员],[销售日期]);
-- The approval list: the pending documents by date, without reading the others.
CREATE INDEX [ix_客户销售信息_审核状态_销售日期] ON [客户销售信息] ([审核状态],[销售日期]);
-- The period statements (analyses, payments) read a period's documents,
-- match each to its customer or its lines and sum its amounts from this
-- index alone: a year's documents lie spread over the whole file.
CREATE INDEX [ix_客户销售信息_销售日期_客户编号_金额] ON [客户销售信息] ([销售日期],[客户编号],[客户名称],[销售单号],[应收金额],[实收金额],[优惠金额],[欠款金额]);

CREATE TABLE [客户销售明细] (
    [销售单号] TEXT COLLATE NOCASE,
    [商品编号] TEXT COLLATE NOCASE,
    [商品名称] TEXT COLLATE NOCASE,
    [单位] TEXT COLLATE NOCASE,
    [规格型号] TEXT COLLATE NOCASE,
    [销售单价] MONEY,
    [数量] NUMBER,
    [销售总额] MONEY
);
CREATE INDEX [ix_客户销售明细_销售单号] ON [客户销售明细] ([销售单号]);
CREATE INDEX [ix_客户销售明细_商品编号] ON [客户销售明细] ([商品编号]);

-- The product lists hide the first column, so [类别编号] stands first.
CREATE TABLE [商品信息] (
    [类别编号] INTEGER,
    [商品编号] TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    [商品名称] TEXT COLLATE NOCASE,
    [商品类型] TEXT COLLATE NOCASE,
    [规格型号] TEXT COLLATE NOCASE,
    [单位] TEXT COLLATE NOCASE,
    [库存量] NUMBER,
    [成本价] MONEY,
    [预设单价] MONEY,
    [备注] TEXT COLLATE NOCASE,
    [使用数量] YESNO NOT NULL DEFAULT 0,
    [拼音简码] TEXT COLLATE NOCASE,
    [商品提成] MONEY
);
CREATE INDEX [ix_商品信息_类别编号] ON [商品信息] ([类别编号]);

CREATE TABLE [商品类型] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [商品类型] TEXT COLLATE NOCASE,
    [父结点] INTEGER
);

CREATE TABLE [商品进退货] (
    [日期] DATETIME,
    [商品编号] TEXT COLLATE NOCASE,
    [单价] MONEY,
    [数量] NUMBER,
    [金额] MONEY,
    [备注] TEXT COLLATE NOCASE,
    [进货标记] YESNO NOT NULL DEFAULT 0
);
CREATE INDEX [ix_商品进退货_商品编号] ON [商品进退货] ([商品编号]);
CREATE INDEX [ix_商品进退货_日期] ON [商品进退货] ([日期]);

CREATE TABLE [商品积分] (
    [编号] TEXT COLLATE NOCASE,
    [商品名称] TEXT COLLATE NOCASE,
    [积分] INTEGER
);
CREATE INDEX [ix_商品积分_编号] ON [商品积分] ([编号]);

-- [员工姓名] is the login name and what every operator, salesman and
-- target column stores, so it is unique as well. The uniqueness is kept by
-- triggers, not an index: with an index on the name, "select [员工姓名] from
-- [员工信息]" would come back sorted by name instead of in the table's order.
CREATE TABLE [员工信息] (
    [员工编号] TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    [员工姓名] TEXT COLLATE NOCASE NOT NULL,
    [性别] TEXT COLLATE NOCASE,
    [密码] TEXT,  -- a salted hash, never the password itself
    [出生日期] DATETIME,
    [身份证号] TEXT COLLATE NOCASE,
    [学历] TEXT COLLATE NOCASE,
    [所属部门] TEXT COLLATE NOCASE,
    [职务] TEXT COLLATE NOCASE,
    [手机] TEXT COLLATE NOCASE,
    [住宅电话] TEXT COLLATE NOCASE,
    [家庭住址] TEXT COLLATE NOCASE,
    [员工状态] TEXT COLLATE NOCASE,
    [备注] TEXT COLLATE NOCASE
);

CREATE TRIGGER [员工姓名唯一_新增] BEFORE INSERT ON [员工信息]
WHEN EXISTS (SELECT 1 FROM [员工信息] WHERE [员工姓名] = NEW.[员工姓名])
BEGIN SELECT RAISE(ABORT, '员工姓名已经存在'); END;
CREATE TRIGGER [员工姓名唯一_修改] BEFORE UPDATE OF [员工姓名] ON [员工信息]
WHEN EXISTS (SELECT 1 FROM [员工信息] WHERE [员工姓名] = NEW.[员工姓名] AND rowid <> OLD.rowid)
BEGIN SELECT RAISE(ABORT, '员工姓名已经存在'); END;

CREATE TABLE [工作人员操作权限] (
    [操作人员] TEXT COLLATE NOCASE,
    [系统功能类别] TEXT COLLATE NOCASE,
    [系统功能名称] TEXT COLLATE NOCASE,
    [操作权限] YESNO NOT NULL DEFAULT 0
);
-- On the operator alone: an operator's rows then come back in the order they were
-- made (the catalogue's order), which the rights window shows.
CREATE INDEX [ix_工作人员操作权限_操作人员] ON [工作人员操作权限] ([操作人员]);

CREATE TABLE [操作权限集合表] (
    [系统功能类别] TEXT COLLATE NOCASE,
    [系统功能名称] TEXT COLLATE NOCASE
);

-- Exactly one row, shipped with the database and only ever updated.
CREATE TABLE [用户信息] (
    [公司名称] TEXT COLLATE NOCASE,
    [公司电话] TEXT COLLATE NOCASE,
    [公司网址] TEXT COLLATE NOCASE,
    [联系地址] TEXT COLLATE NOCASE,
    [启用积分] YESNO NOT NULL DEFAULT 0,
    [消费积分] NUMBER,
    [流失状态] YESNO NOT NULL DEFAULT 0,
    [流失天数] INTEGER,
    [销售审核] YESNO NOT NULL DEFAULT 0,
    [欠款业绩] YESNO NOT NULL DEFAULT 0,
    [每日提醒] YESNO NOT NULL DEFAULT 0
);

CREATE TABLE [岗位证书] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [机构名称] TEXT COLLATE NOCASE,
    [负责人姓名] TEXT COLLATE NOCASE,
    [持证人姓名] TEXT COLLATE NOCASE,
    [性别] TEXT COLLATE NOCASE,
    [身份证号] TEXT COLLATE NOCASE,
    [学历] TEXT COLLATE NOCASE,
    [联系方式] TEXT COLLATE NOCASE,
    [岗位证书名称] TEXT COLLATE NOCASE,
    [证书编号] TEXT COLLATE NOCASE,
    [证书有效期] TEXT COLLATE NOCASE,
    [发证机关] TEXT COLLATE NOCASE,
    [养老保险] TEXT COLLATE NOCASE,
    [备注] TEXT COLLATE NOCASE,
    [图片1] TEXT COLLATE NOCASE,
    [图片2] TEXT COLLATE NOCASE,
    [图片3] TEXT COLLATE NOCASE,
    [图片4] TEXT COLLATE NOCASE,
    [图片5] TEXT COLLATE NOCASE,
    [图片6] TEXT COLLATE NOCASE
);

CREATE TABLE [工程信息] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [工程编号] TEXT COLLATE NOCASE,
    [工程名称] TEXT COLLATE NOCASE,
    [施工地址] TEXT COLLATE NOCASE,
    [工程简介] TEXT COLLATE NOCASE,
    [建设单位] TEXT COLLATE NOCASE,
    [客户名称] TEXT COLLATE NOCASE,
    [主联系人] TEXT COLLATE NOCASE,
    [重要程度] TEXT COLLATE NOCASE,
    [来源] TEXT COLLATE NOCASE,
    [工程类别] TEXT COLLATE NOCASE,
    [工程性质] TEXT COLLATE NOCASE,
    [工程范围] TEXT COLLATE NOCASE,
    [工程渠道] TEXT COLLATE NOCASE,
    [工程状态] TEXT COLLATE NOCASE,
    [货币类别] TEXT COLLATE NOCASE,
    [工程金额] MONEY,
    [预期花费] MONEY,
    [预期利润率] TEXT COLLATE NOCASE,
    [实际花费] MONEY,
    [实际利润率] TEXT COLLATE NOCASE,
    [开始日期] DATETIME,
    [完成日期] DATETIME,
    [完成标志] TEXT COLLATE NOCASE,
    [责任人] TEXT COLLATE NOCASE,
    [登记日期] DATETIME,
    [审核标志] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_工程信息_登记日期] ON [工程信息] ([登记日期]);

-- Lookup lists (10), in the order of the lookup window's kinds 1 to 10 ----

CREATE TABLE [客户来源] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [名称] TEXT COLLATE NOCASE);
CREATE TABLE [客户类型] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [名称] TEXT COLLATE NOCASE);
CREATE TABLE [行业类别] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [名称] TEXT COLLATE NOCASE);
CREATE TABLE [客户阶段] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [名称] TEXT COLLATE NOCASE);
CREATE TABLE [公司部门] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [名称] TEXT COLLATE NOCASE);
CREATE TABLE [职务类型] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [名称] TEXT COLLATE NOCASE);
CREATE TABLE [客户级别] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [名称] TEXT COLLATE NOCASE);
CREATE TABLE [事件类型] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [名称] TEXT COLLATE NOCASE);
CREATE TABLE [商品型号] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [名称] TEXT COLLATE NOCASE);
CREATE TABLE [商品单位] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [名称] TEXT COLLATE NOCASE);

-- Number logs (3): the next number of a day follows the highest of that date;
-- each number found free is first looked up by its number.

CREATE TABLE [销售单号] ([销售日期] DATETIME, [销售单号] TEXT COLLATE NOCASE);
CREATE INDEX [ix_销售单号_销售日期] ON [销售单号] ([销售日期]);
CREATE INDEX [ix_销售单号_销售单号] ON [销售单号] ([销售单号]);
CREATE TABLE [退货单号] ([销售日期] DATETIME, [销售单号] TEXT COLLATE NOCASE);
CREATE INDEX [ix_退货单号_销售日期] ON [退货单号] ([销售日期]);
CREATE INDEX [ix_退货单号_销售单号] ON [退货单号] ([销售单号]);
CREATE TABLE [还款单号] ([销售日期] DATETIME, [销售单号] TEXT COLLATE NOCASE);
CREATE INDEX [ix_还款单号_销售日期] ON [还款单号] ([销售日期]);
CREATE INDEX [ix_还款单号_销售单号] ON [还款单号] ([销售单号]);

-- Working tables (4), emptied and refilled by position ---------------------

CREATE TABLE [临时销售单] (
    [序号] INTEGER,
    [商品编号] TEXT COLLATE NOCASE,
    [商品名称] TEXT COLLATE NOCASE,
    [单位] TEXT COLLATE NOCASE,
    [规格型号] TEXT COLLATE NOCASE,
    [单价] MONEY,
    [数量] NUMBER,
    [总额] MONEY
);

CREATE TABLE [临时新增销售单] (
    [序号] INTEGER,
    [商品编号] TEXT COLLATE NOCASE,
    [商品名称] TEXT COLLATE NOCASE,
    [单位] TEXT COLLATE NOCASE,
    [规格型号] TEXT COLLATE NOCASE,
    [单价] MONEY,
    [数量] NUMBER,
    [总额] MONEY
);

-- The reminder manager's view: the columns of [客户提醒], [编号] copied.
CREATE TABLE [临时客户提醒] (
    [编号] INTEGER,
    [提醒时间] TEXT COLLATE NOCASE,
    [提醒格式] TEXT COLLATE NOCASE,
    [客户编号] TEXT COLLATE NOCASE,
    [客户名称] TEXT COLLATE NOCASE,
    [提醒内容] TEXT COLLATE NOCASE,
    [添加日期] DATETIME,
    [提醒类型] INTEGER,
    [提醒对象] TEXT COLLATE NOCASE,
    [电话] TEXT COLLATE NOCASE,
    [管理员] TEXT COLLATE NOCASE
);

-- The daily reminder window shows these column names as its titles.
CREATE TABLE [今日提醒] (
    [编号] INTEGER,
    [客户编号] TEXT COLLATE NOCASE,
    [客户名称] TEXT COLLATE NOCASE,
    [提醒时间] TEXT COLLATE NOCASE,
    [提醒内容] TEXT COLLATE NOCASE
);

-- Report tables (8), rebuilt by every run of an analysis -------------------

CREATE TABLE [业务员销售统计] (
    [业务员名称] TEXT COLLATE NOCASE,
    [部门] TEXT COLLATE NOCASE,
    [应收金额] MONEY,
    [实收金额] MONEY,
    [优惠金额] MONEY,
    [维护费用] MONEY
);

CREATE TABLE [业务员工作统计] (
    [业务员名称] TEXT COLLATE NOCASE,
    [部门] TEXT COLLATE NOCASE,
    [添加客户数] INTEGER,
    [流失客户数] INTEGER,
    [流失率] TEXT COLLATE NOCASE,
    [销售客户数] INTEGER,
    [回访客户数] INTEGER
);

CREATE TABLE [业务员工作情况] (
    [编号] INTEGER,
    [业务员名称] TEXT COLLATE NOCASE,
    [部门] TEXT COLLATE NOCASE,
    [日期] DATETIME,
    [客户名称(销售单号)] TEXT COLLATE NOCASE,
    [事件主题/实收金额] TEXT COLLATE NOCASE,
    [事件内容/应收金额] TEXT COLLATE NOCASE
);

CREATE TABLE [业务员提成统计] (
    [业务员名称] TEXT COLLATE NOCASE,
    [部门] TEXT COLLATE NOCASE,
    [应收金额] MONEY,
    [实收金额] MONEY,
    [欠款金额] MONEY,
    [优惠金额] MONEY,
    [提成金额] MONEY,
    [维护费用] MONEY
);

CREATE TABLE [利润贡献业务员] (
    [业务员名称] TEXT COLLATE NOCASE,
    [销售总额] MONEY,
    [销售毛利润] MONEY,
    [毛利率] TEXT COLLATE NOCASE,
    [用户欠款] MONEY,
    [维护费用] MONEY
);

CREATE TABLE [利润贡献客户] (
    [客户编号] TEXT COLLATE NOCASE,
    [客户名称] TEXT COLLATE NOCASE,
    [销售总额] MONEY,
    [销售毛利润] MONEY,
    [毛利率] TEXT COLLATE NOCASE,
    [用户欠款] MONEY,
    [维护费用] MONEY
);

CREATE TABLE [利润贡献产品] (
    [商品编号] TEXT COLLATE NOCASE,
    [商品名称] TEXT COLLATE NOCASE,
    [规格型号] TEXT COLLATE NOCASE,
    [单位] TEXT COLLATE NOCASE,
    [销售数量] NUMBER,
    [销售总额] MONEY,
    [销售毛利润] MONEY,
    [毛利率] TEXT COLLATE NOCASE
);

CREATE TABLE [利润贡献部门] (
    [部门名称] TEXT COLLATE NOCASE,
    [销售总额] MONEY,
    [销售毛利润] MONEY,
    [毛利率] TEXT COLLATE NOCASE
);

-- Planner statistics ---------------------------------------------------------
-- Fixed figures of the data's shape (a product sold on thousands of lines, a
-- customer with a few documents, a document number logged once, few states
-- of approval), so that the planner starts every per-customer query from the
-- customer and every number look-up from the number however much data there
-- is yet; an ANALYZE of a new, empty file would tell it nothing. Opening an
-- older file adds the rows it lacks (addMissingIndexes).
ANALYZE sqlite_master;
INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES
    ('客户销售明细', 'ix_客户销售明细_商品编号', '600000 3000'),
    ('客户销售信息', 'ix_客户销售信息_客户编号', '250000 3'),
    ('客户销售信息', 'ix_客户销售信息_审核状态_销售日期', '250000 125000 2'),
    ('客户销售信息', 'ix_客户销售信息_销售日期_客户编号_金额', '250000 2 1 1 1 1 1 1 1'),
    ('销售单号', 'ix_销售单号_销售单号', '250000 1'),
    ('退货单号', 'ix_退货单号_销售单号', '12000 1'),
    ('还款单号', 'ix_还款单号_销售单号', '25000 1');
