// A property of a window or control, assigned and read like a field:
//   Form3->Caption = "使い方";  Panel4->Visible = false;  if (RadioButton3->Checked) ...
// Assignment calls the setter, reading calls the getter, so a handler reads
// like the layout it works on.
#pragma once

#include <functional>
#include <utility>

template <class T> class TProperty {
  public:
    using TGetter = std::function<T()>;
    using TSetter = std::function<void(const T &)>;

    TProperty(TGetter getter, TSetter setter) : getter_(std::move(getter)), setter_(std::move(setter)) {}
    TProperty(const TProperty &) = delete;

    TProperty &operator=(const T &value) {
        setter_(value);
        return *this;
    }
    // `a.Visible = b.Visible` copies the value, not the accessors.
    TProperty &operator=(const TProperty &other) { return *this = other.Get(); }

    operator T() const { return getter_(); }
    T Get() const { return getter_(); }

  private:
    TGetter getter_;
    TSetter setter_;
};
