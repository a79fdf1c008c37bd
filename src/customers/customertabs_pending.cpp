#include "core/mainform.h"
#include "customers/customertabs.h"

#include <QHash>

// Tab buttons whose windows are not built yet; each line goes when its
// window lands and its handler is defined beside that window.

namespace {

const QHash<QString, QString>& pendingHints() {
    static const QHash<QString, QString> kHints = {
    };
    return kHints;
}

}  // namespace

const QSet<QString>& pendingTabButtons() {
    static const QSet<QString> kPending = [] {
        QSet<QString> s;
        for (auto it = pendingHints().cbegin(); it != pendingHints().cend(); ++it) s.insert(it.key());
        return s;
    }();
    return kPending;
}

QString pendingTabHint(const QString& button) { return pendingHints().value(button); }
