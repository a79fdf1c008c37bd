#pragma once
#include <QString>
#include <stdexcept>

// Every failure of the data layer surfaces as a DbError; the application
// object shows its message in an error box and the running handler stops.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
