#pragma once

#include <QDate>
#include <QDateTime>

#include <functional>

// The program's one source of the current local time, so that tests can
// pin it. Defaults to QDateTime::currentDateTime().
class Clock
{
public:
    using Function = std::function<QDateTime()>;

    static QDateTime currentDateTime();
    static QDate currentDate() { return currentDateTime().date(); }

    // An empty function restores the system clock.
    static void setFunction(Function function);

private:
    static Function &function();
};
