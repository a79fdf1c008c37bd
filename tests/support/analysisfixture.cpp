/*
 * Builds and takes down the shared state of the analysis tests: a filled database first, then
 * windows and dialog hooks, with previews collected through a caller-owned list.
 */
#include "support/analysisfixture.h"

#include "core/session.h"
#include "platform/dialogs.h"
#include "support/answers.h"
#include "support/salesrows.h"

std::unique_ptr<AppFixture> SalesMonthFixture() {
    auto fx = std::make_unique<AppFixture>();
    SalesRows rows(*fx);
    FillSalesMonth(rows);
    return fx;
}

void OpenAnalysisWindows(AppFixture& fx, QList<QPointer<QWidget>>* previews) {
    fx.createWindows();
    setCurrentOperator(QStringLiteral("超级用户"));
    rejectModals();
    if (previews) dialogs::setModelessHook([previews](QWidget* p) { *previews << p; });
}

void CloseAnalysisWindows(std::unique_ptr<AppFixture>& fx, QList<QPointer<QWidget>>& previews) {
    // A QPointer turns null once its window is destroyed elsewhere, and deleting null does
    // nothing.
    for (const auto& p : previews) delete p.data();
    previews.clear();
    fx.reset();
}
