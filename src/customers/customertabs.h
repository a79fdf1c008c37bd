#pragma once
#include <QSet>
#include <QString>

// The buttons on the customer page's tabs whose windows are not built yet
// (by objectName): they stand disabled with a hint naming the window they
// come with, and their handlers do nothing. The issue that builds such a
// window defines its handler in its own file and drops its lines from
// customertabs_pending.cpp.
const QSet<QString>& pendingTabButtons();
// The hint of a pending button.
QString pendingTabHint(const QString& button);
