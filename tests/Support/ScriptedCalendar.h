#pragma once
// A calendar for tests: it passes every call to a real calendar, records it,
// and yields none on the calls a test chooses, by operation and call number
// or by a predicate over the call. "None" is what each operation can say
// when it has no answer: no date, no ordinal, and for dateComponents
// components that are all absent. startOfDay always has an answer and is
// only recorded. Safe from any thread; predicates run outside its lock.

#include <Foundation/Calendar.h>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class ScriptedCalendar final : public Foundation::Calendar {
public:
    enum class Operation {
        dateComponents,
        dateFromComponents,
        dateByAddingComponents, // dateByAdding(components, to, wrappingComponents)
        dateByAddingComponent,  // dateByAdding(component, value, to, wrappingComponents)
        startOfDay,
        ordinality,
        dateBySetting,
        dateBySettingHour, // hour, minute and second in components
    };

    struct Call {
        Operation operation = Operation::dateComponents;
        int number = 0;                             // 1 for the first call of this operation
        std::optional<Foundation::Date> date{};     // the date handed in, if any
        std::optional<Component> component{};       // single-unit calls; ordinality's smaller unit
        std::optional<Component> largerComponent{}; // ordinality's larger unit
        long value = 0;                             // the value added or set
        Foundation::DateComponents components{};    // the components handed in, if any
        bool wrappingComponents = false;
        std::optional<RepeatedTimePolicy> repeatedTimePolicy{};
        bool yieldedNone = false;
    };

    explicit ScriptedCalendar(std::shared_ptr<Foundation::Calendar> wrapped)
        : m_wrapped(std::move(wrapped)) {}
    static std::shared_ptr<ScriptedCalendar> make(std::shared_ptr<Foundation::Calendar> wrapped) {
        return std::make_shared<ScriptedCalendar>(std::move(wrapped));
    }

    // The number-th call (from 1) of the operation yields none.
    void yieldNoneOnCall(Operation operation, int number);
    // Every call of the operation yields none.
    void yieldNoneOnEveryCall(Operation operation);
    // Every call for which the predicate holds yields none.
    void yieldNoneWhen(std::function<bool(const Call&)> predicate);

    // Every call so far, in order.
    std::vector<Call> calls() const;

    Foundation::TimeZone timeZone() override { return m_wrapped->timeZone(); }
    Foundation::DateComponents dateComponents(const std::set<Component>& components,
                                              Foundation::Date date) override;
    std::optional<Foundation::Date>
    dateFromComponents(const Foundation::DateComponents& components) override;
    std::optional<Foundation::Date> dateByAdding(const Foundation::DateComponents& components,
                                                 Foundation::Date to,
                                                 bool wrappingComponents) override;
    std::optional<Foundation::Date> dateByAdding(Component component, long value,
                                                 Foundation::Date to,
                                                 bool wrappingComponents) override;
    Foundation::Date startOfDay(Foundation::Date date) override;
    std::optional<long> ordinality(Component of, Component in, Foundation::Date for_) override;
    std::optional<Foundation::Date> dateBySetting(Component component, long value,
                                                  Foundation::Date of) override;
    using Foundation::Calendar::dateBySettingHour;
    std::optional<Foundation::Date>
    dateBySettingHour(long hour, long minute, long second, Foundation::Date of,
                      RepeatedTimePolicy repeatedTimePolicy) override;

private:
    // Numbers and records the call; true when it is to yield none.
    bool admit(Call call);

    std::shared_ptr<Foundation::Calendar> m_wrapped;
    mutable std::mutex m_mutex;
    std::vector<std::function<bool(const Call&)>> m_predicates;
    std::vector<Call> m_calls;
};
