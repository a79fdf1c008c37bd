#pragma once
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

class DBGrid;
class Dataset;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The operator's home after login: main menu, toolbar, navigation strip,
// four pages (page 0 is the customer page) and the status bar. Every
// function is reached from here through a launcher named after its menu
// item or button. A launcher lives in the file of the window it opens.

class TmainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TmainForm(QWidget* parent = nullptr);
    ~TmainForm() override;

    // Menu
    QMenuBar* MainMenu1;
    QMenu *N1, *N2, *N3, *N4, *N5;
    QAction *N6, *N7, *N8, *N9, *N10, *N11, *N12, *N13, *N14, *N15, *N16, *N17, *N18, *N19, *N20, *N21, *N22,
        *N23, *N24, *N25, *N26, *N27, *N28, *N29, *N30, *N31, *N32, *N34, *N41, *N42;

    // Toolbar strip and its eight buttons
    QFrame* Panel2;
    QToolButton *SpeedButton35, *SpeedButton36, *SpeedButton37, *SpeedButton38, *SpeedButton39, *SpeedButton40,
        *SpeedButton41, *SpeedButton42;

    // Navigation strip
    QFrame* Panel20;
    QLabel* Image5;
    QLabel *Image11, *Image12, *Image13, *Image14;  // hidden band pictures
    QLabel* Label43;

    // Page area
    QFrame* Panel16;
    QTabWidget* PageControl2;
    QWidget *TabSheet10, *TabSheet11, *TabSheet12, *TabSheet13;
    QToolButton *SpeedButton43, *SpeedButton44, *SpeedButton45, *SpeedButton46, *SpeedButton47, *SpeedButton48,
        *SpeedButton49, *SpeedButton50, *SpeedButton51, *SpeedButton52, *SpeedButton53, *SpeedButton54,
        *SpeedButton55, *SpeedButton56, *SpeedButton57, *SpeedButton58, *SpeedButton59, *SpeedButton60,
        *SpeedButton61, *SpeedButton62, *SpeedButton63, *SpeedButton64;

    // Customer page (TabSheet10): built and handled in customers/customerpage.cpp.
    // Search row
    QLabel* Label21;              // "请输入客户名称编号查询："
    QLineEdit* Edit1;
    QToolButton* SpeedButton1;    // search (a picture)
    QToolButton* SpeedButton2;    // "浏览客户"
    QToolButton* SpeedButton3;    // "最近联系"
    QToolButton* SpeedButton4;    // "客户管理"
    QToolButton* SpeedButton5;    // "添加客户"
    // Value labels of the current customer; Label22 holds its number.
    QLabel *Label22, *Label23, *Label24, *Label25, *Label26, *Label27, *Label28, *Label29, *Label30, *Label31,
        *Label32, *Label33, *Label34, *Label35, *Label36, *Label37, *Label38, *Label39, *Label40;
    // The nine tabs: eight grids of the customer's rows and the notes.
    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4, *TabSheet5, *TabSheet6, *TabSheet7, *TabSheet8,
        *TabSheet9;
    DBGrid *DBGrid1, *DBGrid2, *DBGrid3, *DBGrid4, *DBGrid5, *DBGrid6, *DBGrid7, *DBGrid8;
    QLabel* Label41;              // "事件类型："
    QComboBox* ComboBox1;         // event types, "所有类型" first
    QLabel* Label42;              // "在下面框中可以自由输入客户的其它信息"
    QPlainTextEdit* Memo1;
    QToolButton* SpeedButton34;   // "保存"
    // Pick list over the page
    QFrame* Panel14;
    DBGrid* DBGrid9;              // ADODS_khcx
    QLabel* Label20;              // "客户信息模糊查询："
    QLineEdit* Edit2;
    QPushButton* BitBtn1;         // "确定"
    QPushButton* BitBtn2;         // "取消"

    // The row above a tab's grid (0..8) where the tab's buttons stand.
    QHBoxLayout* HubTabRow(int tab) const;

    // Page operations, for the editors that the page and its tabs open.
    // Opens the eight tab queries with khbh = key and lays their grids out.
    void OpenHubTabs(const QString& key);
    // The layout of a tab grid (DBGrid1..DBGrid8) by column position.
    void LayOutHubGrid(DBGrid* grid);
    // Shows the customer completely; false (the page unchanged) when there
    // is no such customer.
    bool SelectHubCustomer(const QString& customerNo);
    // Back to no customer; closes the pick list.
    void ClearHubCustomer();
    // The pick list's search filter from a text (empty: the whole list).
    void FilterCustomerList(const QString& text);
    // The refresh duty of an editor after a save: re-opens the grid's tab
    // query for the customer (its filter stays) and lays the grid out.
    void RefreshHubTab(DBGrid* grid, const QString& customerNo);
    // Re-reads the totals of the customer's row into Label28 (消费总额),
    // Label29 (欠款金额) and Label30 (积分), as 'which' selects.
    enum HubTotal { HubSpent = 1, HubDebt = 2, HubPoints = 4, HubAllTotals = 7 };
    void RefreshHubTotals(const QString& customerNo, int which = HubAllTotals);
    // After a window that may have changed or deleted the page's customer:
    // shows it again as stored, or no customer when it is gone.
    void ReselectHubCustomer();
    // The tab query a tab grid shows.
    Dataset* HubTabQuery(DBGrid* grid) const;

    // Buttons of the customer page's tabs (customers/customertabs.cpp)
    QToolButton *SpeedButton6, *SpeedButton7, *SpeedButton8, *SpeedButton9;  // contacts
    QMenu* PopupMenu1;                                                       // contact kinds
    QAction *N35, *N36, *N37, *N38, *N39, *N40;
    QToolButton *SpeedButton10, *SpeedButton11, *SpeedButton12;                // events
    QToolButton *SpeedButton13, *SpeedButton14, *SpeedButton15, *SpeedButton16;  // contact persons
    QToolButton *SpeedButton17, *SpeedButton18, *SpeedButton19, *SpeedButton20, *SpeedButton21;  // sales
    QToolButton *SpeedButton22, *SpeedButton23, *SpeedButton24;  // reminders
    QToolButton *SpeedButton25, *SpeedButton26, *SpeedButton27;  // contracts
    QToolButton *SpeedButton28, *SpeedButton29, *SpeedButton30, *SpeedButton31;  // costs
    QToolButton *SpeedButton32, *SpeedButton33;  // points
    void SpeedButton6Click();
    void SpeedButton7Click();
    void DBGrid1DblClick();
    void SpeedButton8Click();
    void SpeedButton9Click();
    void N35Click();
    void N36Click();
    void N37Click();
    void N38Click();
    void N40Click();
    void SpeedButton10Click();
    void SpeedButton11Click();
    void DBGrid2DblClick();
    void SpeedButton12Click();
    void ComboBox1Change();
    void SpeedButton13Click();
    void SpeedButton14Click();
    void DBGrid3DblClick();
    void SpeedButton15Click();
    void SpeedButton16Click();
    void SpeedButton17Click();
    void SpeedButton18Click();
    void SpeedButton19Click();
    void SpeedButton20Click();
    void SpeedButton21Click();
    void SpeedButton22Click();
    void SpeedButton23Click();
    void DBGrid5DblClick();
    void SpeedButton24Click();
    void SpeedButton25Click();
    void SpeedButton26Click();
    void DBGrid6DblClick();
    void SpeedButton27Click();
    void SpeedButton28Click();
    void SpeedButton29Click();
    void DBGrid7DblClick();
    void SpeedButton30Click();
    void SpeedButton31Click();
    void SpeedButton32Click();
    void SpeedButton33Click();

    // Handlers of the page
    void FormCreate();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();  // "最近联系", in care/zjlxkh.cpp
    void SpeedButton4Click();
    void SpeedButton5Click();
    void Edit2Change();
    void BitBtn1Click();
    void DBGrid9DblClick();
    void BitBtn2Click();
    void SpeedButton34Click();

    // Status bar and its three panels
    QStatusBar* StatusBar1;
    QLabel* StatusPanel0;
    QLabel* StatusPanel1;
    QLabel* StatusPanel2;

    // Launchers of the menu items (each in the file of the window it opens).
    void N6Click();
    void N7Click();
    void N8Click();
    void N9Click();
    void N10Click();
    void N11Click();
    void N12Click();
    void N13Click();
    void N14Click();
    void N15Click();
    void N16Click();
    void N17Click();
    void N18Click();
    void N19Click();
    void N20Click();
    void N21Click();
    void N22Click();
    void N23Click();
    void N24Click();
    void N25Click();
    void N26Click();
    void N27Click();
    void N28Click();
    void N29Click();
    void N30Click();
    void N31Click();
    void N32Click();
    void N34Click();
    void N41Click();
    void N42Click();

    // Toolbar
    void SpeedButton35Click();
    void SpeedButton36Click();
    void SpeedButton37Click();
    void SpeedButton38Click();
    void SpeedButton39Click();
    void SpeedButton40Click();
    void SpeedButton41Click();
    void SpeedButton42Click();

    // Navigation strip: a press at x, y within Image5.
    void Image5MouseDown(int x, int y);
    void NavigatePage(int x, int y) { Image5MouseDown(x, y); }

    // Places the launch buttons in two centred columns (once per run).
    void LaunchButtonColumns();

    // Enables a menu item or button whose window has landed; those of
    // windows not built yet stay disabled.
    void setLauncherEnabled(const QString& objectName, bool on);

protected:
    void closeEvent(QCloseEvent* event) override;
    // A fixed border: the window is maximised or minimised, never restored to
    // a size that cuts its launch buttons off.
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    // The close handler: asks before leaving; on OK backs up and ends.
    // Returns whether the program is ending.
    bool FormClose();

private:
    void BuildCustomerPage();
    void BuildCustomerTabButtons();
    void LayOutPickList();
    void ShowPickList();
    // The controls that run a launcher: its own item or button and the
    // buttons that forward to it.
    QList<QObject*> launcherControls(const QString& launcher) const;
    bool m_leaving = false;  // the exit was confirmed; closing goes through
};

extern TmainForm* mainForm;
