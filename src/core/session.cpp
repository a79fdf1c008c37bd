/*
 * Keeps the current operator's name in one file-private string, reached through two functions.
 */
#include "core/session.h"

namespace {
QString g_currentOperator;
}

QString currentOperator() { return g_currentOperator; }

void setCurrentOperator(const QString& name) { g_currentOperator = name; }
