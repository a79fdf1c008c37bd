#pragma once
#include <QString>
#include <memory>

class TmervantaDMForm;

// The sales journal opened on 30 days and on a year, its refresh, a search
// and a kind filter over the open list, and the delete of a 50-line sale
// with two payments, each beside the bare SQL of the same work; 'order'
// follows each period figure's name ("/dated" for documents written by
// date), and the delete is measured only without one.
void RegisterJournalBenchmarks(int customers, TmervantaDMForm* dm, std::shared_ptr<void> keepAlive,
                               const QString& order = QString());
