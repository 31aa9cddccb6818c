#pragma once

/// Where a bought upgrade reaches the money a win banks. The shop installs its
/// rule when the program starts; until then (or without a shop) a win banks
/// what was collected.
class MoneyUpgrade {
 public:
  using Rule = int (*)(int collected);

  static void Install(Rule rule) { Installed() = rule; }

  /// The money a win banks for `collected`.
  static int Banked(int collected) { return Installed() ? Installed()(collected) : collected; }

 private:
  static Rule& Installed() {
    static Rule rule = nullptr;
    return rule;
  }
};
