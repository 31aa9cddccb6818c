#pragma once
#include "core/BaseMonoSingleton.h"

namespace Tallow::Tools {

/// Scene service that is only ever found, never created; Instance may be null.
template <class T>
class MonoSingleton : public BaseMonoSingleton<T> {
  using Base = BaseMonoSingleton<T>;

 public:
  static T* Instance() {
    engine::Ref<T>& instance = Base::Stored();
    if (!instance) instance = Base::FindInstance();
    return instance.Get();
  }

 protected:
  bool IsInstance() { return Instance() == static_cast<T*>(this); }
};

}  // namespace Tallow::Tools
