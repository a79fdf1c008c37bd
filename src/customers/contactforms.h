#pragma once
#include <QString>
#include <initializer_list>

class QComboBox;
class QDialog;
class QLayout;
class QSplitter;
class QWidget;

// Steps the contact-work windows take alike, written once.

// The frame of the list windows: the button bar at the top left, the
// filter row, then the list above its lower pane on a splitter named
// "Splitter1", in a window of fixed size.
QSplitter* frameListWindow(QDialog* window, QLayout* bar, QLayout* filters, QWidget* list,
                           QWidget* lower, int width, int height);
// Empties the box and fills it with the first column of 'sql' (ADODS_list).
void fillBox(QComboBox* box, const QString& sql);

// The refresh duty of an editor opened from the customer page: the page's
// tab grid number 'tab' (1 to 8) re-opened for the customer, its filter
// kept, and laid out again.
void RefreshPageTab(int tab, const QString& customerNo);
// The points label of the customer page after an exchange or its delete.
void SetPagePoints(int points);
// The customer whose tab an editor opened from the page refreshes: the
// page's own customer when one is shown, else the editor's.
QString PageCustomer(const QString& fallback);
