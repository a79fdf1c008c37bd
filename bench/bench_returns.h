#pragma once
#include <QString>
#include <memory>

class TmervantaDMForm;

// A 50-line return's save, the approval list's refresh and 20 approvals in
// a row with 20 and with 5,000 documents pending, each beside the bare SQL
// of the same work.
void RegisterReturnsBenchmarks(int customers, TmervantaDMForm* dm, std::shared_ptr<void> keepAlive);

// Payment management opened on 30 days and on a year beside its three
// queries stepped bare; 'order' follows each figure's name ("/dated" for
// documents written by date).
void RegisterPaymentBenchmarks(int customers, TmervantaDMForm* dm, std::shared_ptr<void> keepAlive,
                               const QString& order = QString());
