/*
 * Checks the order of procedure hooks, the errors raised on misuse and the recovery after failures
 * in the state machine and its managers. Recorder procedures log each hook into a shared Script
 * and then run an action stored for that hook, which lets a test request changes or throw from
 * inside the machine. HookOrder and MisuseRaisesClearErrors are tables of cases run against fresh
 * managers; the remaining tests cover exceptions, an idle manager, ownership and names. The Script
 * must outlive the procedures, which hold a reference to it, so the tests declare it before the
 * managers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/fsm/Fsm.h"
#include "engine/fsm/FsmError.h"
#include "engine/fsm/FsmManager.h"
#include "engine/fsm/ProcedureBase.h"
#include "engine/fsm/ProcedureManager.h"

using namespace engine::fsm;

namespace {

// Declared ahead because the action signature in Script names Recorder, while Recorder in turn
// holds a Script.
class Recorder;

// What the procedures record, and what they do on a hook: actions keyed by "<Name>.<Hook>" run right after the
// hook is recorded.
struct Script {
  std::vector<std::string> log;
  std::map<std::string, std::function<void(Recorder&, ProcedureOwner&)>> actions;
};

class Recorder : public ProcedureBase {
 public:
  Recorder(Script& script, const char* name) : script_(script), name_(name) {}
  template <class T>
  void Go(ProcedureOwner& owner) {
    // Gives the actions, which are not members of a procedure, a public way to request a change
    // from inside the machine.
    ChangeState<T>(owner);
  }
  void Note(const std::string& text) { script_.log.push_back(text); }

 protected:
  void OnInit(ProcedureOwner& o) override { Hook("Init", o); }
  void OnEnter(ProcedureOwner& o) override { Hook("Enter", o); }
  void OnUpdate(ProcedureOwner& o, float, float) override { Hook("Update", o); }
  // The shutdown flag becomes part of the hook's name, so an action can be tied to a shutdown
  // leave without also running on an ordinary one.
  void OnLeave(ProcedureOwner& o, bool isShutdown) override { Hook(isShutdown ? "Leave(shutdown)" : "Leave", o); }
  void OnDestroy(ProcedureOwner& o) override { Hook("Destroy", o); }

 private:
  void Hook(const char* hook, ProcedureOwner& owner) {
    std::string id = std::string(name_) + "." + hook;
    script_.log.push_back(id);
    // Looked up at each hook, so actions added or cleared after the procedures were built still
    // take effect. A hook without an action is just logged.
    auto it = script_.actions.find(id);
    if (it != script_.actions.end()) it->second(*this, owner);
  }
  Script& script_;
  const char* name_;
};

// A, B and C behave alike but are separate types, because procedures are selected by type and a
// list may hold a type once.
struct A : Recorder {
  explicit A(Script& s) : Recorder(s, "A") {}
};
struct B : Recorder {
  explicit B(Script& s) : Recorder(s, "B") {}
};
struct C : Recorder {
  explicit C(Script& s) : Recorder(s, "C") {}
};

std::vector<std::unique_ptr<ProcedureBase>> ProceduresABC(Script& s) {
  std::vector<std::unique_ptr<ProcedureBase>> list;
  // Built with push_back because an initializer list would have to copy its elements, and
  // unique_ptr cannot be copied.
  list.push_back(std::make_unique<A>(s));
  list.push_back(std::make_unique<B>(s));
  list.push_back(std::make_unique<C>(s));
  return list;
}

// Leaves out C, so that C can serve as the type that was not given.
std::vector<std::unique_ptr<ProcedureBase>> ProceduresAB(Script& s) {
  std::vector<std::unique_ptr<ProcedureBase>> list;
  list.push_back(std::make_unique<A>(s));
  list.push_back(std::make_unique<B>(s));
  return list;
}

using Log = std::vector<std::string>;
const Log kInits = {"A.Init", "B.Init", "C.Init"};
const Log kDestroys = {"A.Destroy", "B.Destroy", "C.Destroy"};

// Joins the parts in order into one expected log.
Log Cat(std::initializer_list<Log> parts) {
  Log all;
  for (const Log& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// --- hook order ---

struct FlowCase {
  const char* name;
  std::map<std::string, std::function<void(Recorder&, ProcedureOwner&)>> actions;
  // Runs after the manager was initialised with A, B, C.
  std::function<void(ProcedureManager&, FsmManager&, Script&)> drive;
  Log expected;
  std::type_index current;  // typeid(void): none
};

const std::vector<FlowCase>& FlowCases() {
  using M = ProcedureManager;
  using F = FsmManager;
  // Built on the first call, when kInits and kDestroys have already been initialised.
  static const std::vector<FlowCase> cases = {
      {"initialise", {}, [](M&, F&, Script&) {}, kInits, typeid(void)},
      {"start", {}, [](M& m, F&, Script&) { m.StartProcedure<A>(); }, Cat({kInits, {"A.Enter"}}), typeid(A)},
      {"update",
       {},
       [](M& m, F&, Script&) {
         m.StartProcedure<A>();
         m.Update(1, 1);
         m.Update(1, 1);
       },
       Cat({kInits, {"A.Enter", "A.Update", "A.Update"}}),
       typeid(A)},
      {"change from inside OnUpdate completes before ChangeState returns",
       {{"A.Update",
         [](Recorder& self, ProcedureOwner& o) {
           // A change from OnUpdate runs on the spot: A.Leave and B.Enter are logged before the
           // next line runs. The second Update then goes to B.
           self.Go<B>(o);
           self.Note("A.Update returns");
         }}},
       [](M& m, F&, Script&) {
         m.StartProcedure<A>();
         m.Update(1, 1);
         m.Update(1, 1);
       },
       Cat({kInits, {"A.Enter", "A.Update", "A.Leave", "B.Enter", "A.Update returns", "B.Update"}}),
       typeid(B)},
      {"change from outside",
       {},
       [](M& m, F&, Script&) {
         m.StartProcedure<A>();
         m.ChangeProcedure<C>();
       },
       Cat({kInits, {"A.Enter", "A.Leave", "C.Enter"}}),
       typeid(C)},
      {"change to the current procedure leaves and enters it again",
       {},
       [](M& m, F&, Script&) {
         m.StartProcedure<A>();
         // The same type is not treated as a no-op: A gets a full leave and enter.
         m.ChangeProcedure<A>();
       },
       Cat({kInits, {"A.Enter", "A.Leave", "A.Enter"}}),
       typeid(A)},
      {"shutdown",
       {},
       [](M& m, F&, Script&) {
         m.StartProcedure<A>();
         m.ChangeProcedure<B>();
         // The current procedure leaves with the shutdown flag set, then all three are destroyed
         // in list order, including C, which was never entered.
         m.Shutdown();
       },
       Cat({kInits, {"A.Enter", "A.Leave", "B.Enter", "B.Leave(shutdown)"}, kDestroys}),
       typeid(void)},
      {"shutdown before start", {}, [](M& m, F&, Script&) { m.Shutdown(); }, Cat({kInits, kDestroys}), typeid(void)},
      {"change from inside OnEnter runs once that enter has returned",
       {{"B.Enter",
         [](Recorder& self, ProcedureOwner& o) {
           // Unlike in OnUpdate, the request waits: "B.Enter returns" is logged before B.Leave. It
           // is still carried out before the outer ChangeProcedure returns.
           self.Go<C>(o);
           self.Note("B.Enter returns");
         }}},
       [](M& m, F&, Script& s) {
         m.StartProcedure<A>();
         m.ChangeProcedure<B>();
         s.log.push_back("ChangeProcedure returns");
       },
       Cat({kInits, {"A.Enter", "A.Leave", "B.Enter", "B.Enter returns", "B.Leave", "C.Enter",
                     "ChangeProcedure returns"}}),
       typeid(C)},
      {"change from inside OnLeave runs after the change under way",
       {{"A.Leave", [](Recorder& self, ProcedureOwner& o) { self.Go<C>(o); }}},
       [](M& m, F&, Script&) {
         m.StartProcedure<A>();
         // The request for C arrives while the change from A to B is under way. It does not
         // replace B, which is entered and left before C starts.
         m.ChangeProcedure<B>();
       },
       Cat({kInits, {"A.Enter", "A.Leave", "B.Enter", "B.Leave", "C.Enter"}}),
       typeid(C)},
      {"change from the first OnEnter",
       {{"A.Enter", [](Recorder& self, ProcedureOwner& o) { self.Go<B>(o); }}},
       [](M& m, F&, Script&) { m.StartProcedure<A>(); },
       Cat({kInits, {"A.Enter", "A.Leave", "B.Enter"}}),
       typeid(B)},
      {"manager change from inside OnEnter is queued too",
       {},
       [](M& m, F&, Script& s) {
         // Added here and not in the case's action table, because the action needs the manager,
         // which exists once drive is called.
         s.actions["B.Enter"] = [&m](Recorder&, ProcedureOwner&) { m.ChangeProcedure<C>(); };
         m.StartProcedure<A>();
         m.ChangeProcedure<B>();
       },
       Cat({kInits, {"A.Enter", "A.Leave", "B.Enter", "B.Leave", "C.Enter"}}),
       typeid(C)},
      {"change requested during shutdown is ignored",
       {{"A.Leave(shutdown)", [](Recorder& self, ProcedureOwner& o) { self.Go<B>(o); }},
        {"B.Destroy", [](Recorder& self, ProcedureOwner& o) { self.Go<C>(o); }}},
       [](M& m, F&, Script&) {
         m.StartProcedure<A>();
         // Both requests come too late: the log holds no Enter after the shutdown leave, and the
         // destroys run to the end.
         m.Shutdown();
       },
       Cat({kInits, {"A.Enter", "A.Leave(shutdown)"}, kDestroys}),
       typeid(void)},
      {"initialise again after shutdown (a scene reload)",
       {},
       [](M& m, F& f, Script& s) {
         m.StartProcedure<A>();
         m.Shutdown();
         // Needs new procedures, since the first list was moved into the manager and destroyed by
         // the shutdown. The Init hooks run again for the new ones.
         m.Initialize(f, ProceduresABC(s));
         m.StartProcedure<B>();
       },
       Cat({kInits, {"A.Enter", "A.Leave(shutdown)"}, kDestroys, kInits, {"B.Enter"}}),
       typeid(B)},
  };
  return cases;
}

TEST(FsmTest, HookOrder) {
  for (const FlowCase& c : FlowCases()) {
    SCOPED_TRACE(c.name);
    Script script;
    // Works on a copy, so actions that a drive function adds do not leak into the shared case
    // table.
    script.actions = c.actions;
    FsmManager fsms;
    ProcedureManager procedures;
    procedures.Initialize(fsms, ProceduresABC(script));
    c.drive(procedures, fsms, script);
    EXPECT_EQ(script.log, c.expected);
    ProcedureBase* current = procedures.currentProcedure();
    // The null check comes first because typeid on a dereferenced null pointer throws. With a live
    // procedure, typeid gives its actual derived type.
    EXPECT_EQ(current ? std::type_index(typeid(*current)) : std::type_index(typeid(void)), c.current);
    // Comes after the comparisons, so the hooks it triggers are not part of the checked log. Cases
    // that have already shut down call it a second time, which adds nothing.
    procedures.Shutdown();
  }
}

// --- errors ---

struct ErrorCase {
  const char* name;
  std::function<void(ProcedureManager&, FsmManager&, Script&)> act;
  // Compared in full with what(), so rewording a message in the engine means changing it here too.
  const char* message;
};

TEST(FsmTest, MisuseRaisesClearErrors) {
  using M = ProcedureManager;
  using F = FsmManager;
  const ErrorCase cases[] = {
      {"start before initialise", [](M& m, F&, Script&) { m.StartProcedure<A>(); },
       "Procedure manager is not initialized."},
      {"change before initialise", [](M& m, F&, Script&) { m.ChangeProcedure<A>(); },
       "Procedure manager is not initialized."},
      {"empty list", [](M& m, F& f, Script&) { m.Initialize(f, {}); }, "Procedure list is empty."},
      {"null procedure",
       [](M& m, F& f, Script& s) {
         auto list = ProceduresAB(s);
         // The null follows two valid procedures, so the check has to look past the start of the
         // list.
         list.push_back(nullptr);
         m.Initialize(f, std::move(list));
       },
       "Procedure is invalid."},
      {"duplicate procedure type",
       [](M& m, F& f, Script& s) {
         auto list = ProceduresAB(s);
         // A second object of type A: the type must be unique, not just the pointer.
         list.push_back(std::make_unique<A>(s));
         m.Initialize(f, std::move(list));
       },
       "Procedure type is given twice."},
      {"initialise twice",
       [](M& m, F& f, Script& s) {
         m.Initialize(f, ProceduresAB(s));
         m.Initialize(f, ProceduresAB(s));
       },
       "Procedure manager is already initialized."},
      {"start at a type not given",
       [](M& m, F& f, Script& s) {
         m.Initialize(f, ProceduresAB(s));
         m.StartProcedure<C>();
       },
       "Procedure type is not in the procedure list."},
      {"start twice",
       [](M& m, F& f, Script& s) {
         m.Initialize(f, ProceduresAB(s));
         m.StartProcedure<A>();
         // Asking for a different type does not help: after the first start, moving on takes
         // ChangeProcedure.
         m.StartProcedure<B>();
       },
       "Procedure manager has already started."},
      {"change before start",
       [](M& m, F& f, Script& s) {
         m.Initialize(f, ProceduresAB(s));
         m.ChangeProcedure<B>();
       },
       "Procedure manager has not started."},
      {"change from outside to a type not given",
       [](M& m, F& f, Script& s) {
         m.Initialize(f, ProceduresAB(s));
         m.StartProcedure<A>();
         m.ChangeProcedure<C>();
       },
       "Procedure type is not in the procedure list."},
      {"change from inside to a type not given",
       [](M& m, F& f, Script& s) {
         // From inside, the request goes straight to the state machine, so the message is the
         // machine's and not the procedure manager's as in the case above.
         s.actions["A.Update"] = [](Recorder& self, ProcedureOwner& o) { self.Go<C>(o); };
         m.Initialize(f, ProceduresAB(s));
         m.StartProcedure<A>();
         m.Update(1, 1);
       },
       "State type is not in this state machine."},
      {"shutdown from inside a procedure",
       [](M& m, F& f, Script& s) {
         // The error raised in the hook passes out through Update to the test.
         s.actions["A.Update"] = [&m](Recorder&, ProcedureOwner&) { m.Shutdown(); };
         m.Initialize(f, ProceduresAB(s));
         m.StartProcedure<A>();
         m.Update(1, 1);
       },
       "Procedure manager cannot shut down from inside a procedure."},
      {"procedures that keep changing from OnEnter",
       [](M& m, F& f, Script& s) {
         // Each enter queues the other procedure, so the queue would never run dry. The machine
         // gives up with an error instead of looping for ever.
         s.actions["A.Enter"] = [](Recorder& self, ProcedureOwner& o) { self.Go<B>(o); };
         s.actions["B.Enter"] = [](Recorder& self, ProcedureOwner& o) { self.Go<A>(o); };
         m.Initialize(f, ProceduresAB(s));
         m.StartProcedure<A>();
       },
       "State changes keep requesting further changes."},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    Script script;
    FsmManager fsms;
    ProcedureManager procedures;
    try {
      c.act(procedures, fsms, script);
      ADD_FAILURE() << "no error";
    } catch (const FsmError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    // Whatever went wrong, the manager is left usable: shut down, initialise and run again.
    script.actions.clear();
    // Has to work from each state a case can leave behind, from never initialised to started. The
    // zero count then shows that no half-built machine stays in the FsmManager.
    procedures.Shutdown();
    EXPECT_FALSE(procedures.isInitialized());
    EXPECT_EQ(fsms.count(), 0u);
    // Uses the same two managers again, so a leftover machine or queued change would show up here.
    procedures.Initialize(fsms, ProceduresABC(script));
    procedures.StartProcedure<A>();
    procedures.ChangeProcedure<B>();
    EXPECT_NE(procedures.GetProcedure<B>(), nullptr);
    EXPECT_EQ(procedures.currentProcedure(), procedures.GetProcedure<B>());
    procedures.Shutdown();
  }
}

TEST(FsmTest, AnExceptionFromAHookDoesNotWedgeTheMachine) {
  Script script;
  script.actions["B.Enter"] = [](Recorder& self, ProcedureOwner& o) {
    self.Go<C>(o);  // queued behind the failing enter: must be dropped with it
    throw std::runtime_error("boom");
  };
  FsmManager fsms;
  ProcedureManager procedures;
  procedures.Initialize(fsms, ProceduresABC(script));
  procedures.StartProcedure<A>();
  EXPECT_THROW(procedures.ChangeProcedure<B>(), std::runtime_error);
  // B counts as current although its enter threw: the switch is made before the hook runs and is
  // not rolled back.
  EXPECT_EQ(procedures.currentProcedure(), procedures.GetProcedure<B>());
  script.actions.clear();
  script.log.clear();
  procedures.ChangeProcedure<A>();
  // A queued change to C that survived the exception would add C.Enter to this log.
  EXPECT_EQ(script.log, (Log{"B.Leave", "A.Enter"}));
}

TEST(FsmTest, AThrowingShutdownHookStillDestroysTheMachine) {
  Script script;
  script.actions["A.Leave(shutdown)"] = [](Recorder&, ProcedureOwner&) { throw std::runtime_error("boom"); };
  FsmManager fsms;
  ProcedureManager procedures;
  procedures.Initialize(fsms, ProceduresABC(script));
  procedures.StartProcedure<A>();
  // The exception still reaches the caller, but after the cleanup: the checks below find the
  // manager uninitialised and the machine gone.
  EXPECT_THROW(procedures.Shutdown(), std::runtime_error);
  EXPECT_FALSE(procedures.isInitialized());
  EXPECT_EQ(fsms.count(), 0u);
  procedures.Shutdown();  // nothing left to do
}

// --- without a machine ---

TEST(FsmTest, WithoutAMachineEverythingIsHarmless) {
  // Before initialisation, queries answer null or false and Update and Shutdown do nothing,
  // whereas starting or changing a procedure raises an error.
  ProcedureManager procedures;
  procedures.Shutdown();
  procedures.Shutdown();
  procedures.Update(1, 1);
  EXPECT_FALSE(procedures.isInitialized());
  EXPECT_EQ(procedures.currentProcedure(), nullptr);
  EXPECT_EQ(procedures.GetProcedure<A>(), nullptr);
  EXPECT_FALSE(procedures.HasProcedure<A>());

  Script script;
  FsmManager fsms;
  procedures.Initialize(fsms, ProceduresAB(script));
  procedures.Update(1, 1);  // before start: no procedure runs
  EXPECT_EQ(script.log, (Log{"A.Init", "B.Init"}));
  EXPECT_TRUE(procedures.HasProcedure<B>());
  EXPECT_FALSE(procedures.HasProcedure<C>());
  procedures.Shutdown();
  procedures.Shutdown();
  // Two inits and two destroys; a repeated shutdown must not run the destroys again.
  EXPECT_EQ(script.log.size(), 4u);  // the two destroys, once
}

// --- ownership and time ---

TEST(FsmTest, OwningInitializeKeepsTheStateMachineManagerUntilShutdown) {
  Script script;
  ProcedureManager procedures;
  // This overload takes over the FsmManager, so the caller has nothing to keep alive. The other
  // one takes a manager that stays with the caller.
  procedures.Initialize(std::make_unique<FsmManager>(), ProceduresAB(script));
  procedures.StartProcedure<A>();
  procedures.Update(0.5f, 0.25f);
  procedures.Update(0.5f, 0.25f);
  // Two updates of 0.5 add up to 1.0, so the first argument drives the clock and the second, 0.25,
  // does not. A change sets it back to 0.
  EXPECT_FLOAT_EQ(procedures.currentProcedureTime(), 1.0f);
  procedures.ChangeProcedure<B>();
  EXPECT_FLOAT_EQ(procedures.currentProcedureTime(), 0.0f);
  procedures.Shutdown();
  EXPECT_EQ(script.log.back(), "B.Destroy");
  // A null manager is refused with an error, even though the procedure list itself is valid.
  EXPECT_THROW(procedures.Initialize(std::unique_ptr<FsmManager>(), ProceduresAB(script)), FsmError);
}

TEST(FsmTest, FsmManagerKeepsNamesUniqueAndRefusesToDestroyARunningMachine) {
  Script script;
  FsmManager fsms;
  // Builds a new list per call because CreateFsm takes ownership of the states. A serves here as a
  // plain state, without a ProcedureManager.
  auto states = [&] {
    std::vector<std::unique_ptr<FsmState>> list;
    list.push_back(std::make_unique<A>(script));
    return list;
  };
  Fsm& ai = fsms.CreateFsm("ai", states());
  EXPECT_EQ(fsms.GetFsm("ai"), &ai);
  try {
    // The refused call leaves the first machine in place, and it is the one started below.
    fsms.CreateFsm("ai", states());
    ADD_FAILURE() << "no error";
  } catch (const FsmError& e) {
    EXPECT_STREQ(e.what(), "A state machine with this name already exists.");
  }
  script.actions["A.Update"] = [&](Recorder&, ProcedureOwner& o) { fsms.DestroyFsm(o); };
  ai.Start<A>();
  // Destroying the machine here would delete the state whose hook is still running, so the request
  // is refused and the count stays at 1.
  EXPECT_THROW(ai.Update(1, 1), FsmError);
  EXPECT_EQ(fsms.count(), 1u);
  // Once Update has unwound, the same machine can be destroyed, and ai must not be used from here
  // on. The second call finds no such name and returns false.
  EXPECT_TRUE(fsms.DestroyFsm("ai"));
  EXPECT_FALSE(fsms.DestroyFsm("ai"));
  EXPECT_EQ(fsms.count(), 0u);
}

}  // namespace
