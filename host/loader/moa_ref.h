// A held reference to a MOA interface: copies take a reference of their own, and each holder
// gives its reference back when it goes, so no error path of the loader leaks one.
#pragma once

#include <utility>

namespace host {

template <class Interface>
class MoaRef {
 public:
  MoaRef() = default;
  // Takes over a reference the caller already holds.
  static MoaRef Adopt(Interface* held) { return MoaRef(held); }

  MoaRef(const MoaRef& other) : p_(other.p_) {
    if (p_ != nullptr) p_->AddRef();
  }
  MoaRef(MoaRef&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  MoaRef& operator=(MoaRef other) noexcept {
    std::swap(p_, other.p_);
    return *this;
  }
  ~MoaRef() {
    if (p_ != nullptr) p_->Release();
  }

  Interface* get() const { return p_; }
  Interface* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  explicit MoaRef(Interface* held) : p_(held) {}
  Interface* p_ = nullptr;
};

}  // namespace host
