#pragma once
// A console that keeps the lines printed to it instead of writing them to
// standard output, for tests of what the extensions print. Lines may arrive
// from several threads at once.

#include <Foundation/Print.h>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace TestSupport {

class RecordingConsole final : public Foundation::Console {
public:
    static std::shared_ptr<RecordingConsole> make() { return std::make_shared<RecordingConsole>(); }

    void writeLine(std::string_view line) override {
        std::lock_guard lock(m_mutex);
        m_lines.emplace_back(line);
    }

    std::vector<std::string> lines() const {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    // What standard output would have shown: every line with its line feed.
    std::string output() const {
        std::string text;
        for (const auto& line : lines())
            text += line + '\n';
        return text;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

// Installs a recording console for the life of the object.
class ScopedRecordingConsole {
public:
    ScopedRecordingConsole() : m_installed(m_console) {}

    std::vector<std::string> lines() const { return m_console->lines(); }
    std::string output() const { return m_console->output(); }

private:
    std::shared_ptr<RecordingConsole> m_console = RecordingConsole::make();
    Foundation::ServiceOverride<Foundation::Console> m_installed;
};

} // namespace TestSupport
