#pragma once

/// A power-up card a crowd character can collect; the level's power-ups implement it.
class IPowerUpPickup {
 public:
  virtual ~IPowerUpPickup() = default;

  /// The card was collected.
  virtual void PickUpCard() = 0;
};
