/*
 * Keeps the replaceable clock function in one static slot shared by reading and setting.
 */
#include "model/clock.h"

#include <utility>

Clock::Function &Clock::function()
{
    // Built on first use, so static initializers elsewhere can already call it.
    static Function current;
    return current;
}

QDateTime Clock::currentDateTime()
{
    const Function &current = function();
    return current ? current() : QDateTime::currentDateTime();
}

void Clock::setFunction(Function f)
{
    function() = std::move(f);
}
