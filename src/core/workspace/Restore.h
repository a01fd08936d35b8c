#pragma once
// Puts a value back as it was when the scope ends, whichever way it ends. The second form also
// sets it for the length of the scope: a busy flag raised while the program itself works.

#include <utility>

namespace tolvane {

template <class T>
class Restore {
  public:
    explicit Restore(T& value) : value_(value), old_(value) {}
    Restore(T& value, T during) : value_(value), old_(value) { value_ = std::move(during); }
    ~Restore() { value_ = old_; }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

  private:
    T& value_;
    T old_;
};

}  // namespace tolvane
