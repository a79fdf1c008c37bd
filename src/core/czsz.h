#pragma once
#include <QAbstractItemView>
#include <QDialog>

class DBGrid;

// "操作人员权限设置": the operators on the left, the rights of the chosen one
// on the right. A right changes only by a click in its yes/no cell, and
// each click is written at once.
class TczszForm : public QDialog {
    Q_OBJECT
public:
    explicit TczszForm(QWidget* parent = nullptr);

    DBGrid* DBGrid1;  // operators (ADODS_gzry)
    DBGrid* DBGrid2;  // rights of one operator (ADOQ_czqx)

    // The right grid's edit triggers while a yes/no column has the focus.
    QAbstractItemView::EditTriggers SavedGridOptions;

    // Opens the operators and the first one's rights and lays out both grids.
    void Prepare();
    // Column widths of both grids after their datasets were opened.
    void LayOutGrids();

    void DBGrid1CellClick(int column);
    void DBGrid2CellClick(int column);
    void DBGrid2ColEnter();
    void DBGrid2ColExit();
    void FormClose();

private:
    void openRights(const QString& operatorName);
    bool isYesNoColumn(int column) const;
    int m_rightsColumn = -1;  // column of DBGrid2 that has the focus
};

extern TczszForm* czszForm;
