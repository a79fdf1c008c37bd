#include "core/mainform.h"

#include <QSet>
#include <QString>

// Launchers whose windows are not built yet: they do nothing, and the main
// window keeps their menu items and buttons disabled. Each window that lands
// defines its launcher in its own file and drops its lines here.

const QSet<QString>& pendingLaunchers() {
    static const QSet<QString> kPending = {
    };
    return kPending;
}
