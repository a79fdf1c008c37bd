#pragma once
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

// The operator's home after login: main menu, toolbar, navigation strip,
// four pages (page 0 is the customer page) and the status bar. Every
// function is reached from here through a launcher named after its menu
// item or button. A launcher lives in the file of the window it opens.
// Names of the launchers (menu items and toolbar buttons) whose windows are
// not built yet; their items and buttons stay disabled.
const QSet<QString>& pendingLaunchers();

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
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    // The close handler: asks before leaving; on OK backs up and ends.
    // Returns whether the program is ending.
    bool FormClose();

private:
    // The controls that run a launcher: its own item or button and the
    // buttons that forward to it.
    QList<QObject*> launcherControls(const QString& launcher) const;
    bool m_leaving = false;  // the exit was confirmed; closing goes through
};

extern TmainForm* mainForm;
