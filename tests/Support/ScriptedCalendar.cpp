/*
 * Logs calendar calls and decides, call by call, whether to pass on the real calendar's answer or
 * withhold it. Each override below fills in a Call with its operation and arguments and hands it
 * to admit, which numbers it, asks the predicates and stores it. Only then does the wrapped
 * calendar run, or, except for startOfDay, get skipped when the call is to yield none. The lock
 * guards the predicates and the log, and is not held while a predicate or the wrapped calendar
 * runs.
 */
#include "ScriptedCalendar.h"

#include <algorithm>

using Foundation::Date;
using Foundation::DateComponents;

void ScriptedCalendar::yieldNoneOnCall(Operation operation, int number) {
    // Tests for equality, so with number 2 the first call of the operation is answered, the second
    // yields none and the third is answered again, unless another predicate holds.
    yieldNoneWhen([operation, number](const Call& call) {
        return call.operation == operation && call.number == number;
    });
}

void ScriptedCalendar::yieldNoneOnEveryCall(Operation operation) {
    yieldNoneWhen([operation](const Call& call) { return call.operation == operation; });
}

void ScriptedCalendar::yieldNoneWhen(std::function<bool(const Call&)> predicate) {
    std::lock_guard lock(m_mutex);
    m_predicates.push_back(std::move(predicate));
}

std::vector<ScriptedCalendar::Call> ScriptedCalendar::calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

bool ScriptedCalendar::admit(Call call) {
    std::vector<std::function<bool(const Call&)>> predicates;
    {
        std::lock_guard lock(m_mutex);
        // Counts earlier calls of the same operation only: after two startOfDay calls and one
        // ordinality call, the next ordinality call gets number 2.
        call.number = 1 + static_cast<int>(std::count_if(
                              m_calls.begin(), m_calls.end(), [&](const Call& earlier) {
                                  return earlier.operation == call.operation;
                              }));
        // Working on a copy lets a predicate use calls() or yieldNoneWhen without locking the
        // mutex twice.
        predicates = m_predicates;
    }
    // One match is enough, and the predicates after it are not run for this call. While they run,
    // the call is numbered but not yet in the log.
    call.yieldedNone = std::any_of(predicates.begin(), predicates.end(),
                                   [&](const auto& predicate) { return predicate(call); });
    std::lock_guard lock(m_mutex);
    m_calls.push_back(call);
    return call.yieldedNone;
}

DateComponents ScriptedCalendar::dateComponents(const std::set<Component>& components, Date date) {
    Call call;
    call.operation = Operation::dateComponents;
    call.date = date;
    if (admit(call))
        return {};
    return m_wrapped->dateComponents(components, date);
}

std::optional<Date> ScriptedCalendar::dateFromComponents(const DateComponents& components) {
    Call call;
    call.operation = Operation::dateFromComponents;
    call.components = components;
    if (admit(call))
        return std::nullopt;
    return m_wrapped->dateFromComponents(components);
}

std::optional<Date> ScriptedCalendar::dateByAdding(const DateComponents& components, Date to,
                                                   bool wrappingComponents) {
    Call call;
    call.operation = Operation::dateByAddingComponents;
    call.date = to;
    call.components = components;
    call.wrappingComponents = wrappingComponents;
    if (admit(call))
        return std::nullopt;
    return m_wrapped->dateByAdding(components, to, wrappingComponents);
}

std::optional<Date> ScriptedCalendar::dateByAdding(Component component, long value, Date to,
                                                   bool wrappingComponents) {
    Call call;
    call.operation = Operation::dateByAddingComponent;
    call.date = to;
    call.component = component;
    call.value = value;
    call.wrappingComponents = wrappingComponents;
    if (admit(call))
        return std::nullopt;
    return m_wrapped->dateByAdding(component, value, to, wrappingComponents);
}

Date ScriptedCalendar::startOfDay(Date date) {
    Call call;
    call.operation = Operation::startOfDay;
    call.date = date;
    // The result is dropped because a plain Date cannot express none. A matching predicate still
    // sets yieldedNone in the log, although the real date is returned.
    admit(call);
    return m_wrapped->startOfDay(date);
}

std::optional<long> ScriptedCalendar::ordinality(Component of, Component in, Date for_) {
    Call call;
    call.operation = Operation::ordinality;
    call.date = for_;
    call.component = of;
    call.largerComponent = in;
    if (admit(call))
        return std::nullopt;
    return m_wrapped->ordinality(of, in, for_);
}

std::optional<Date> ScriptedCalendar::dateBySetting(Component component, long value, Date of) {
    Call call;
    call.operation = Operation::dateBySetting;
    call.date = of;
    call.component = component;
    call.value = value;
    if (admit(call))
        return std::nullopt;
    return m_wrapped->dateBySetting(component, value, of);
}

std::optional<Date> ScriptedCalendar::dateBySettingHour(long hour, long minute, long second,
                                                        Date of,
                                                        RepeatedTimePolicy repeatedTimePolicy) {
    Call call;
    call.operation = Operation::dateBySettingHour;
    call.date = of;
    // The time travels in components, so a predicate can pick a call by its hour, minute or
    // second.
    call.components.hour = hour;
    call.components.minute = minute;
    call.components.second = second;
    call.repeatedTimePolicy = repeatedTimePolicy;
    if (admit(call))
        return std::nullopt;
    return m_wrapped->dateBySettingHour(hour, minute, second, of, repeatedTimePolicy);
}
