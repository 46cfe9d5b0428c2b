// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

// A library the programs can do without (sound, speech), loaded at its first use rather than
// at start, so that a machine without it still runs them. Once loaded it stays for the rest of
// the process: libraries of this kind may leave threads or handlers behind that need their code.
class SharedLibrary {
public:
    // Receives each library's failure, once for the whole process, as one line of text.
    using Report = std::function<void(const std::string& message)>;

    // Loads the library of that soname (for example "libpulse-simple.so.0"). When it cannot be
    // loaded, says so through the report, once per soname however often it is asked for;
    // `feature` names what goes missing ("sound"), for the message.
    SharedLibrary(std::string_view soname, std::string_view feature);

    bool loaded() const { return handle_ != nullptr; }

    // The function of that name as type F (a function type), or nullptr when the library is not
    // loaded or lacks it; a lacking function is reported like a missing library.
    template <typename F> F* function(const char* name) const {
        static_assert(std::is_function_v<F>);
        return reinterpret_cast<F*>(symbol(name));
    }

    // Where failures go; until this is called, one line on standard error with the program's
    // name. A program that owns the terminal collects them and says them when it gives it back.
    static void setReport(Report report);

    // Says message there once per key for the whole process: for a library that loaded but
    // still cannot serve (espeak-ng without a voice for a language).
    static void tellOnce(const std::string& key, const std::string& message);

private:
    void* symbol(const char* name) const;
    void reportOnce(const std::string& reason) const;

    std::string soname_;
    std::string feature_;
    void* handle_ = nullptr;
};
