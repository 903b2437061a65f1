// Events: a list of callbacks run in subscription order. Subscribing and unsubscribing replace
// the list as a whole, so a callback that (un)subscribes while the event is raised changes the
// next raise, not this one. Raising an event nobody listens to does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace host {

template <class... Args>
class Subscription;

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;
  using Token = std::uint64_t;  // names one subscription, for unsubscribing

  Event() = default;
  // A copy of an object's event (a copied component) starts with no subscribers of its own.
  Event(const Event&) : Event() {}
  Event& operator=(const Event&) { return *this; }

  Token Subscribe(Callback callback) {
    auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
    Token token = ++lastToken_;
    next->emplace_back(token, std::move(callback));
    list_ = std::move(next);
    return token;
  }

  void Unsubscribe(Token token) {
    if (!list_) return;
    auto next = std::make_shared<List>();
    for (auto& entry : *list_)
      if (entry.first != token) next->push_back(entry);
    list_ = next->empty() ? nullptr : std::move(next);
  }

  void Raise(Args... args) const {
    auto snapshot = list_;  // keeps this raise's list alive whatever the callbacks do
    if (!snapshot) return;
    for (auto& entry : *snapshot) entry.second(args...);
  }

  size_t Count() const { return list_ ? list_->size() : 0; }
  void Clear() { list_.reset(); }

 private:
  friend class Subscription<Args...>;
  using List = std::vector<std::pair<Token, Callback>>;
  std::shared_ptr<const List> list_;
  Token lastToken_ = 0;
  std::shared_ptr<char> life_ = std::make_shared<char>(0);  // lets subscriptions outlive it safely
};

// Unsubscribes when it goes: for behaviours that listen while they live. The event may go
// first (a unit destroyed before the health bar listening to it): then there is nothing to undo.
template <class... Args>
class Subscription {
 public:
  Subscription() = default;
  Subscription(Event<Args...>& event, typename Event<Args...>::Callback cb)
      : event_(&event), life_(event.life_), token_(event.Subscribe(std::move(cb))) {}
  Subscription(Subscription&& o) noexcept
      : event_(std::exchange(o.event_, nullptr)), life_(std::move(o.life_)), token_(o.token_) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Reset();
      event_ = std::exchange(o.event_, nullptr);
      life_ = std::move(o.life_);
      token_ = o.token_;
    }
    return *this;
  }
  // A copy (of a component that listens) does not listen.
  Subscription(const Subscription&) {}
  Subscription& operator=(const Subscription&) {
    Reset();
    return *this;
  }
  ~Subscription() { Reset(); }
  void Reset() {
    if (event_ && !life_.expired()) event_->Unsubscribe(token_);
    event_ = nullptr;
  }
  bool Active() const { return event_ && !life_.expired(); }

 private:
  Event<Args...>* event_ = nullptr;
  std::weak_ptr<char> life_;
  typename Event<Args...>::Token token_ = 0;
};

}  // namespace host
