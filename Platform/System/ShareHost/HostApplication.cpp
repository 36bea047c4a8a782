/*
 * Records and prints each URL, then hands it to the configured command, if there is one, as a
 * child process. Both openURL overloads go through open, which holds the mutex until the child has
 * exited, so calls from several threads take turns and openedURLs waits too.
 */
#include "HostApplication.h"

#include <Foundation/NSError.h>
#include <Foundation/Print.h>
#include <cerrno>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace System {

void HostApplication::openURL(const Foundation::URL& url,
                              const UIKit::UIApplicationOpenExternalURLOptions& /*options*/,
                              std::function<void(bool)> completionHandler) {
    const bool opened = open(url);
    // open has released the mutex by now, so the handler may call openURL itself without a
    // deadlock.
    if (completionHandler)
        completionHandler(opened);
}

bool HostApplication::openURL(const Foundation::URL& url) {
    return open(url);
}

std::vector<std::string> HostApplication::openedURLs() const {
    std::lock_guard lock(m_mutex);
    return m_opened;
}

bool HostApplication::open(const Foundation::URL& url) {
    std::lock_guard lock(m_mutex);
    m_opened.push_back(url.absoluteString());
    Foundation::print("open " + url.absoluteString());
    if (!m_openWith)
        return true;
    // posix_spawnp takes the URL as one argument: nothing in it reaches a shell.
    std::string command = *m_openWith;
    std::string argument = url.absoluteString();
    char* argv[] = {command.data(), argument.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp returns the error number itself, so errno is not consulted here.
    if (const int error =
            ::posix_spawnp(&child, command.c_str(), nullptr, nullptr, argv, environ)) {
        std::fprintf(stderr, "%s: cannot run %s: %s\n", m_extensionName.c_str(), command.c_str(),
                     Foundation::NSError::posix(error).localizedDescription.c_str());
        return false;
    }
    int status = 0;
    // A signal can interrupt the wait before the child has ended; the loop then waits again.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Only a normal exit with status 0 counts as opened; status 1 or death by a signal gives
    // false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace System
