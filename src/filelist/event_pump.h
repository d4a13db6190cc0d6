#pragma once
// Long work runs on the one GUI thread and lets pending events through between
// its steps; this is how it asks for that.

class TEventPump {
 public:
  virtual ~TEventPump() = default;
  virtual void PumpEvents() = 0;
};
