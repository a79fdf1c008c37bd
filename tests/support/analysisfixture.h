#pragma once
#include "support/fixture.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>

// The set-up the analysis tests share.

// A fresh program folder holding the month of sales (FillSalesMonth).
std::unique_ptr<AppFixture> SalesMonthFixture();
// Every window made, the built-in operator logged in, modal dialogs
// refused, and each modeless window (a print preview) kept in 'previews'
// when it is given.
void OpenAnalysisWindows(AppFixture& fx, QList<QPointer<QWidget>>* previews = nullptr);
// Deletes the kept windows, then the fixture.
void CloseAnalysisWindows(std::unique_ptr<AppFixture>& fx, QList<QPointer<QWidget>>& previews);
