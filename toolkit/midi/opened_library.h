#pragma once

#include <string>

namespace pantrino {

// A library opened by name at run time, for as long as this lives, and its functions found by name.
class OpenedLibrary {
  public:
    OpenedLibrary(const char* name, int dlopenFlags);
    ~OpenedLibrary();
    OpenedLibrary(const OpenedLibrary&) = delete;
    OpenedLibrary& operator=(const OpenedLibrary&) = delete;

    bool opened() const { return whyNot.empty(); }
    // Why the library, or the first of its functions asked for, was not found.
    std::string whyNot;

  protected:
    template <class Function> void find(Function*& function, const char* symbol) {
        function = reinterpret_cast<Function*>(address(symbol));
        if (!function && whyNot.empty()) whyNot = name_ + " has no " + symbol;
    }

  private:
    void* address(const char* symbol) const;

    std::string name_;
    void* handle_ = nullptr;
};

} // namespace pantrino
