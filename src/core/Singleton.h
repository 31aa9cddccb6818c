#pragma once

/// A plain object created on first use and kept for the life of the process.
template <class T>
class Singleton {
 public:
  static T& Instance() {
    static T instance;
    return instance;
  }
  void DummyCall() {}

 protected:
  Singleton() = default;
};
