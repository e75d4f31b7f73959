/*
 * Builds the groups a search works on from the unused candidates, then fills one disc or packs
 * several. SetCandidates reads the timestamp and archive-flag options, so ApplySettings must come
 * first. Compute turns the settings into a target window and places everything at once when it all
 * fits. Otherwise it runs DepthFirst over the ordered group totals until a total lands in the
 * window, the tree is exhausted, time runs out or the user stops, then places the best inclusion
 * flags into a ResultSet. ComputeFewest hands integer weights to FewestDiscsSearch and makes one
 * ResultSet per disc.
 */
#include "search/CombinationSearch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "platform/Clock.h"
#include "search/DiscOverhead.h"
#include "search/FewestDiscsSearch.h"

namespace ostrel {

namespace {

// The two modes differ in their totals and in a few rules; the search is
// written once over them.
struct DataMode {
  using Total = int64_t;
  // The calc type stored in result sets; the templates below test kType == 10 to choose the audio
  // branch.
  static constexpr int kType = 0;
  static Total TotalOf(CandidateGroup& g, bool written) {
    return written ? g.GetTotalDiscSize() : g.GetTotalSize();
  }
  // Data places every group it includes, zero-sized ones too.
  static bool Places(Total) { return true; }
  // Byte totals are already whole units, so the rounding direction does not matter.
  static int64_t Ticks(Total bytes, bool) { return bytes; }
  static void Fill(SearchProgress& p, Total best, Total upper) {
    p.bestBytes = best;
    p.upperBytes = upper;
  }
};

struct AudioMode {
  using Total = double;
  static constexpr int kType = 10;
  static Total TotalOf(CandidateGroup& g, bool written) {
    return written ? g.GetTotalTrackSeconds() : g.GetTotalAudioLength();
  }
  // A group without playing time is never chosen.
  static bool Places(Total length) { return length > 0.0; }
  // Whole microseconds, lengths rounded up and capacities down, so that a
  // packing of ticks never passes the capacity in seconds.
  static int64_t Ticks(Total seconds, bool up) {
    // Example: 3.0000004 s gives 3000000.4 ticks, a weight of 3000001 when rounding up and a
    // capacity of 3000000 when rounding down.
    const double ticks = seconds * 1e6;
    return static_cast<int64_t>(up ? std::ceil(ticks) : std::floor(ticks));
  }
  static void Fill(SearchProgress& p, Total best, Total upper) {
    p.audio = true;
    p.bestSeconds = best;
    p.upperSeconds = upper;
  }
};

// A bound in bytes, truncated toward zero; one beyond the 64-bit range (a
// percentage far above 100) is the largest total there is, which is no
// upper limit at all.
int64_t ClampedBytes(double bytes) {
  // 2^63 is exactly representable as a double, so both comparisons are exact and anything strictly
  // inside them converts without overflow.
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  if (bytes >= kLimit) return std::numeric_limits<int64_t>::max();
  if (bytes <= -kLimit) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(bytes);
}

// The clock the window system's search reads: fine enough that reading it
// every 64 steps (a microsecond or two) changes nothing a user can see.
constexpr int kClockInterval = 64;

// The time the fewest-discs search may take when the settings set none.
constexpr double kFewestTimeLimit = 10.0;

// The include-or-leave-out walk over the ordered group totals w. The stack
// holds position, running total and expanded flag per depth; the flags of
// a state are the one shared flag array (the inclusions along the path),
// copied only when the best total improves.
// Turns a progress report of the walk into the one shown, given the best
// combination's inclusion flags.
using ProgressView = std::function<void(SearchProgress&, const std::vector<uint8_t>&)>;

// One walk over one ordered w. It borrows w, the clock and the view by reference, so those must
// outlive Run.
template <typename Mode>
class DepthFirst {
 public:
  using Total = typename Mode::Total;

  // The stacks get n+1 slots: each push moves the position one further, and a state at position n
  // only pops. best_ starts at start, so a combination counts only when it beats the required
  // total alone.
  DepthFirst(const std::vector<Total>& w, const SearchWindow<Total>& window, Total start,
             const std::function<double()>& clock, int clockInterval, double timeLimit,
             const ProgressView& view)
      : w_(w),
        view_(view),
        window_(window),
        clock_(clock),
        clockInterval_(clockInterval),
        timeLimit_(timeLimit),
        stackPos_(w.size() + 1),
        stackTotal_(w.size() + 1),
        stackExpanded_(w.size() + 1),
        flags_(w.size(), 0),
        bestFlags_(w.size(), 0),
        best_(start) {
    // The root state is position 0 and not expanded, both value-initialised, and depth_ starts at
    // 1 to hold it.
    stackTotal_[0] = start;
  }

  ExitType Run(SearchMonitor& monitor, bool computeAll);
  const std::vector<uint8_t>& BestFlags() const { return bestFlags_; }
  int64_t Steps() const { return steps_; }
  double Elapsed() const { return now_ - start_; }

 private:
  ExitType Stopped(SearchMonitor& monitor, bool computeAll, bool timeUp) const;
  void ShowProgress(SearchMonitor& monitor) const;

  const std::vector<Total>& w_;
  const ProgressView& view_;
  const SearchWindow<Total> window_;
  const std::function<double()>& clock_;
  const int clockInterval_;
  const double timeLimit_;  // negative: none
  std::vector<size_t> stackPos_;
  std::vector<Total> stackTotal_;
  std::vector<uint8_t> stackExpanded_;
  std::vector<uint8_t> flags_;
  std::vector<uint8_t> bestFlags_;
  size_t depth_ = 1;
  Total best_;
  int64_t steps_ = 0;
  double start_ = 0.0;
  double now_ = 0.0;
};

template <typename Mode>
ExitType DepthFirst<Mode>::Stopped(SearchMonitor& monitor, bool computeAll, bool timeUp) const {
  // Time running out outranks a stop request, and an emptied stack outranks the monitor's choice.
  if (timeUp) return ExitType::TimeExpired;
  if (depth_ == 0) return ExitType::Exhausted;
  if (!computeAll) {
    return monitor.IsUseBestRequested() ? ExitType::StoppedUseBest : ExitType::Cancelled;
  }
  // Under computeAll a continue request yields StoppedUseBest and a use-best request yields
  // StoppedEnd; with neither, the walk is Cancelled.
  return monitor.IsContinueRequested()  ? ExitType::StoppedUseBest
         : monitor.IsUseBestRequested() ? ExitType::StoppedEnd
                                        : ExitType::Cancelled;
}

template <typename Mode>
void DepthFirst<Mode>::ShowProgress(SearchMonitor& monitor) const {
  SearchProgress progress;
  Mode::Fill(progress, best_, window_.upper);
  progress.elapsedSeconds = now_ - start_;
  progress.steps = steps_;
  if (view_) view_(progress, bestFlags_);
  monitor.ShowProgress(progress);
}

template <typename Mode>
ExitType DepthFirst<Mode>::Run(SearchMonitor& monitor, bool computeAll) {
  const size_t n = w_.size();
  start_ = now_ = clock_();
  bool stopRequested = false;
  bool timeUp = false;
  int64_t updates = 0;
  int64_t updatesDue = 0;
  // The countdown starts at 1, so the first step reads the clock; after that the clock is read
  // every clockInterval_ steps.
  int countdown = 1;
  while (true) {
    // A stop request read during one step is acted on at the top of the next, so the step that
    // read it still completes.
    if (stopRequested) return Stopped(monitor, computeAll, timeUp);
    if (timeUp) return ExitType::TimeExpired;
    if (depth_ == 0) return ExitType::Exhausted;
    ++steps_;
    if (--countdown == 0) {
      countdown = clockInterval_;
      now_ = clock_();
      // Time is checked only on clock reads, so a walk may run up to clockInterval_ - 1 steps past
      // the limit.
      timeUp = timeLimit_ >= 0 && (now_ - start_) > timeLimit_;
      // Progress is due 20 times per elapsed second: at 0.26 s, updatesDue is 5.
      updatesDue = static_cast<int64_t>(std::floor((now_ - start_) * 20.0));
    }
    // At most one report per step, so a backlog after a slow stretch drains over the following
    // steps.
    if (updates < updatesDue) {
      ShowProgress(monitor);
      ++updates;
    }
    const size_t s = depth_ - 1;
    const size_t i = stackPos_[s];
    Total t = stackTotal_[s];
    stopRequested = monitor.IsStopRequested();
    // Past the last group a state has no choices left: pop it, and its parent resumes and takes
    // its leave-out branch.
    if (i >= n) {
      --depth_;
      continue;
    }
    // w[i] is included first; a total the mode never places (audio without length) leaves the
    // total and flag unchanged.
    const bool included = Mode::Places(w_[i]);
    if (included) {
      t = t + w_[i];
      flags_[i] = 1;
    }
    // Any total within the upper limit that beats the previous best is kept, even below the lower
    // limit, so a walk that never reaches the window still returns its closest fill from below.
    if (best_ < t && !(t > window_.upper)) {
      best_ = t;
      bestFlags_ = flags_;
    }
    // Below the window: descend once with w[i] included. When that subtree pops back here, the
    // expanded flag sends this state on to leave w[i] out.
    if (t < window_.lower) {
      if (!stackExpanded_[s]) {
        stackExpanded_[s] = 1;
        stackPos_[depth_] = i + 1;
        stackTotal_[depth_] = t;
        stackExpanded_[depth_] = 0;
        ++depth_;
        continue;
      }
    } else if (!(t > window_.upper)) {
      bestFlags_ = flags_;
      return ExitType::InWindow;
    }
    // Leave V[i] out: the state is replaced by the branch without it.
    if (included) {
      t = t - w_[i];
      flags_[i] = 0;
    }
    // The state is reused in place for position i+1 rather than pushed, so depth grows only on
    // descents.
    stackPos_[s] = i + 1;
    stackTotal_[s] = t;
    stackExpanded_[s] = 0;
  }
}

}  // namespace

CombinationSearch::CombinationSearch()
    : clock_([] { return Clock::Seconds(); }), clockInterval_(kClockInterval) {}

CombinationSearch::~CombinationSearch() = default;

void CombinationSearch::SetClock(SearchClock clock, int readEverySteps) {
  clock_ = std::move(clock);
  // An interval below 1 would make the countdown pass zero without stopping there, and the clock
  // would never be read again.
  clockInterval_ = readEverySteps < 1 ? 1 : readEverySteps;
}

void CombinationSearch::ApplySettings(const CalcSettings& settings,
                                      const CandidateOptions& options) {
  mediaSize_ = settings.GetMediaSize();
  audioSeconds_ = settings.GetAudioSeconds();
  written_ = settings.GetCountFsOverhead();
  // With written sizes counted, the allowance comes off the medium first; a medium smaller than
  // the allowance gives a capacity of 0, not a negative one.
  capacityBytes_ =
      written_ ? std::max<int64_t>(0, mediaSize_ - DiscOverhead::kAllowanceBytes) : mediaSize_;
  capacitySeconds_ =
      written_ ? std::max(0.0, audioSeconds_ - DiscOverhead::kPregapSeconds) : audioSeconds_;
  useTimestamp_ = options.GetUseTimestamp();
  timestamp_ = options.GetTimestamp();
  useArchiveFlag_ = options.GetUseArchiveFlag();
  usePcts_ = settings.GetUsePcts();
  pctMin_ = settings.GetPctMin();
  pctMax_ = settings.GetPctMax();
  useTimeLimit_ = settings.GetUseTimeLimit();
  timeLimit_ = settings.GetTimeLimit();
}

// Rebuilds every group, so CandidateGroup pointers from an earlier call are released.
void CombinationSearch::SetCandidates(const std::vector<Candidate*>& candidates) {
  exclusions_.clear();
  groups_.clear();
  auto required = std::make_unique<CandidateGroup>(true, 0);
  std::unordered_map<int, CandidateGroup*> numbered;
  for (Candidate* c : candidates) {
    // Candidates placed by an earlier result set take no part.
    if (c->IsUsed()) continue;
    // The checks run in order: an old timestamp is reported before a missing archive flag, and an
    // excluded candidate joins no group, even a required one.
    if (useTimestamp_ && !c->PassesTimestamp(timestamp_)) {
      exclusions_.push_back({c, ExclusionReason::ModifiedBefore});
    } else if (useArchiveFlag_ && !c->HasArchiveFlag()) {
      exclusions_.push_back({c, ExclusionReason::ArchiveFlagNotSet});
    } else if (c->IsRequired()) {
      required->AddMember(c);
    } else if (c->GetGroup() != 0) {
      // The map holds one group per nonzero number; groups_ owns each group through a unique_ptr,
      // so the pointers stay valid as groups_ grows.
      CandidateGroup*& group = numbered[c->GetGroup()];
      if (group == nullptr) {
        groups_.push_back(std::make_unique<CandidateGroup>(false, c->GetGroup()));
        group = groups_.back().get();
      }
      group->AddMember(c);
    } else {
      // Group number 0 means ungrouped: each such candidate becomes a group of its own.
      groups_.push_back(std::make_unique<CandidateGroup>(false, 0));
      groups_.back()->AddMember(c);
    }
  }
  // The required group is appended last, and only when it has members.
  if (required->GetMemberCount() > 0) groups_.push_back(std::move(required));
}

void CombinationSearch::GetExcludedGroups(CalcType type, std::vector<CandidateGroup*>& groups,
                                          std::vector<Exclusion>& exclusions) {
  groups.clear();
  for (auto& g : groups_) {
    // Reports groups whose total alone exceeds the capacity of the given mode; the percentage
    // window plays no part here.
    if ((type == CalcType::Data && DataMode::TotalOf(*g, written_) > capacityBytes_) ||
        (type == CalcType::Audio && AudioMode::TotalOf(*g, written_) > capacitySeconds_)) {
      groups.push_back(g.get());
    }
  }
  exclusions = exclusions_;
}

std::unique_ptr<ResultSet> CombinationSearch::Compute(CalcType type, int resultSetIndex,
                                                      bool computeAll, SearchMonitor& monitor) {
  if (type == CalcType::Data) return Search<DataMode>(resultSetIndex, computeAll, monitor);
  if (type == CalcType::Audio) return Search<AudioMode>(resultSetIndex, computeAll, monitor);
  // Any other type yields no result set and InvalidType.
  exitType_ = ExitType::InvalidType;
  return nullptr;
}

// Largest first. A pair swaps only when the second is strictly larger; a
// merge takes the first half's head only when it is strictly larger, so of
// two equal totals the one from the second half comes first.
void CombinationSearch::SortLargestFirst(std::vector<CandidateGroup*>& groups,
                                         std::vector<int64_t>& totals, size_t lo, size_t hi) {
  // Ranges are inclusive, and a single element is already sorted.
  if (lo == hi) return;
  if (hi == lo + 1) {
    if (totals[hi] > totals[lo]) {
      std::swap(totals[lo], totals[hi]);
      std::swap(groups[lo], groups[hi]);
    }
    return;
  }
  // The midpoint is computed through a double; the halves are lo..mid and mid+1..hi.
  size_t mid = static_cast<size_t>(std::floor((lo + hi) * 0.5));
  SortLargestFirst(groups, totals, lo, mid);
  SortLargestFirst(groups, totals, mid + 1, hi);
  std::vector<CandidateGroup*> mergedGroups;
  std::vector<int64_t> mergedTotals;
  mergedGroups.reserve(hi - lo + 1);
  mergedTotals.reserve(hi - lo + 1);
  size_t a = lo;
  size_t b = mid + 1;
  // Example: totals 5, 3, 5 sort the first pair as 5, 3; on the tie the merge takes the second
  // half's 5 first, giving 5, 5, 3 with the former third group in front.
  while (a <= mid && b <= hi) {
    size_t take = totals[a] > totals[b] ? a++ : b++;
    mergedGroups.push_back(groups[take]);
    mergedTotals.push_back(totals[take]);
  }
  for (; a <= mid; ++a) mergedGroups.push_back(groups[a]), mergedTotals.push_back(totals[a]);
  for (; b <= hi; ++b) mergedGroups.push_back(groups[b]), mergedTotals.push_back(totals[b]);
  std::copy(mergedGroups.begin(), mergedGroups.end(), groups.begin() + lo);
  std::copy(mergedTotals.begin(), mergedTotals.end(), totals.begin() + lo);
}

// Draws positions until every one was drawn once. Beyond 32768 groups one
// draw of 0..32767 cannot reach every position, so two draws make one.
std::vector<size_t> CombinationSearch::RandomOrder(size_t n) {
  // A position drawn before is drawn again until a new one comes up, so the expected draw count
  // grows like n times the harmonic number of n.
  std::vector<bool> drawn(n, false);
  std::vector<size_t> order;
  order.reserve(n);
  const bool wide = n > 32768;
  while (order.size() < n) {
    uint64_t k;
    do {
      uint64_t r = static_cast<uint64_t>(random_.Next());
      if (wide) {
        r = (r << 15) | static_cast<uint64_t>(random_.Next());
        // Two 15-bit draws make a 30-bit r, which r*n>>30 scales to 0..n-1.
        k = r * n >> 30;
      } else {
        // Example: n = 3 maps r from 0 to 10922 to 0, from 10923 to 21845 to 1, and the rest to 2.
        k = r * n / 32768;
      }
    } while (drawn[k]);
    drawn[k] = true;
    order.push_back(k);
  }
  return order;
}

template <typename Mode>
std::unique_ptr<ResultSet> CombinationSearch::Search(int resultSetIndex, bool computeAll,
                                                     SearchMonitor& monitor) {
  using Total = typename Mode::Total;
  const SearchWindow<Total> window = TargetWindow<Mode>();
  std::unique_ptr<ResultSet> result = NewResultSet<Mode>();
  auto place = [&](CandidateGroup& g) { Place(g, *result, resultSetIndex); };

  CandidateGroup* required = nullptr;
  std::vector<CandidateGroup*> groups;
  for (auto& g : groups_) {
    // A group over the upper limit, the required one included, cannot belong to any answer and is
    // dropped here.
    if (Mode::TotalOf(*g, written_) > window.upper) continue;
    if (g->IsRequiredGroup()) {
      required = g.get();
    } else {
      groups.push_back(g.get());
    }
  }
  const Total requiredTotal = required != nullptr ? Mode::TotalOf(*required, written_) : Total{};
  // With no optional group there is nothing to choose, and the required group alone is the answer.
  if (groups.empty()) {
    if (required != nullptr) place(*required);
    exitType_ = required != nullptr ? ExitType::AllFit : ExitType::NothingFits;
    return result;
  }
  Total all = requiredTotal;
  for (CandidateGroup* g : groups) all += Mode::TotalOf(*g, written_);
  // If everything fits under the upper limit, every placeable group is placed without a walk, even
  // when the sum lies below the lower limit.
  if (!(all > window.upper)) {
    if (required != nullptr && Mode::Places(requiredTotal)) place(*required);
    for (CandidateGroup* g : groups) {
      if (Mode::Places(Mode::TotalOf(*g, written_))) place(*g);
    }
    exitType_ = ExitType::AllFit;
    return result;
  }

  // Order permutes groups to match w, so flag k of the walk refers to groups[k].
  std::vector<Total> w = Order<Mode>(groups);
  // With the overhead counted the walk adds written sizes; the window shows
  // the raw total against the medium, as the outcome does, with the
  // written size beside it.
  ProgressView view;
  if (written_) {
    view = [&](SearchProgress& p, const std::vector<uint8_t>& best) {
      // Rebuilds the raw total from the best flags, since the walk knows only written totals.
      Total raw = required != nullptr ? Mode::TotalOf(*required, false) : Total{};
      for (size_t k = 0; k < groups.size(); ++k) {
        if (best[k]) raw += Mode::TotalOf(*groups[k], false);
      }
      // These read bestBytes and bestSeconds before Fill replaces them with the raw totals; each
      // mode then zeroes the other mode's written field.
      p.writtenBytes = p.bestBytes + DiscOverhead::kDiscBytes;
      p.writtenSeconds = p.bestSeconds + DiscOverhead::kPregapSeconds;
      if constexpr (Mode::kType == 10)
        p.writtenBytes = 0;
      else
        p.writtenSeconds = 0.0;
      Mode::Fill(p, raw, MediaUpper<Mode>());
    };
  }
  // The walk starts from the required total, so its flags cover only the optional groups; -1.0
  // means no time limit.
  DepthFirst<Mode> walk(w, window, requiredTotal, clock_, clockInterval_,
                        useTimeLimit_ ? timeLimit_ : -1.0, view);
  exitType_ = walk.Run(monitor, computeAll);
  // A cancelled search places nothing and returns no set, leaving every candidate unused.
  if (exitType_ == ExitType::Cancelled) return nullptr;
  // Every other exit places the best combination found, which after Exhausted or TimeExpired may
  // lie below the window.
  if (required != nullptr && Mode::Places(requiredTotal)) place(*required);
  for (size_t k = 0; k < groups.size(); ++k) {
    if (walk.BestFlags()[k]) place(*groups[k]);
  }
  result->SetIterationNum(walk.Steps());
  result->SetTimeElapsed(walk.Elapsed());
  return result;
}

template <typename Mode>
std::unique_ptr<ResultSet> CombinationSearch::NewResultSet() const {
  // Each mode's result carries only its own capacity: bytes for Data and seconds for Audio, with
  // the other set to zero.
  constexpr bool kAudio = Mode::kType == 10;
  auto result = std::make_unique<ResultSet>(kAudio ? 0 : mediaSize_, kAudio ? audioSeconds_ : 0.0,
                                            Mode::kType);
  // The disc-wide overhead is recorded once per set, and Place adds each group's written size.
  if (written_) {
    result->AddWritten(kAudio ? 0 : DiscOverhead::kDiscBytes,
                       kAudio ? DiscOverhead::kPregapSeconds : 0.0);
  }
  return result;
}

// The upper limit of the target window on the medium's raw capacity.
template <typename Mode>
typename Mode::Total CombinationSearch::MediaUpper() const {
  if constexpr (Mode::kType == 10) {
    // Unlike the target window, this uses the raw medium without the allowance, matching the raw
    // totals the progress view shows.
    return usePcts_ ? pctMax_ * audioSeconds_ * 0.01 : audioSeconds_;
  } else {
    return usePcts_ ? ClampedBytes(static_cast<double>(mediaSize_) * pctMax_ * 0.01) : mediaSize_;
  }
}

void CombinationSearch::Place(CandidateGroup& group, ResultSet& resultSet, int resultSetIndex) {
  // In written mode each group adds its written size: track seconds for Audio, disc bytes
  // otherwise.
  if (written_ && resultSet.GetCalcType() == static_cast<int>(CalcType::Audio)) {
    resultSet.AddWritten(0, group.GetTotalTrackSeconds());
  } else if (written_) {
    resultSet.AddWritten(group.GetTotalDiscSize(), 0.0);
  }
  resultSet.AddGroup(group);
  // Marking the members used keeps them out of every later SetCandidates call.
  group.SetUsed(true);
  group.SetResultSet(resultSetIndex);
}

std::vector<std::unique_ptr<ResultSet>> CombinationSearch::ComputeFewest(CalcType type,
                                                                         FewestMonitor& monitor,
                                                                         FewestOutcome& outcome) {
  // outcome is reset first, so it stays empty when no packing runs.
  outcome = FewestOutcome{};
  if (type == CalcType::Data) return Fewest<DataMode>(monitor, outcome);
  if (type == CalcType::Audio) return Fewest<AudioMode>(monitor, outcome);
  exitType_ = ExitType::InvalidType;
  return {};
}

template <typename Mode>
std::vector<std::unique_ptr<ResultSet>> CombinationSearch::Fewest(FewestMonitor& monitor,
                                                                  FewestOutcome& outcome) {
  // Each disc may be filled up to the window's upper limit; the lower limit plays no part in
  // packing.
  const auto upper = TargetWindow<Mode>().upper;
  std::vector<CandidateGroup*> groups;
  std::vector<int64_t> weights;
  int required = -1;
  for (auto& g : groups_) {
    const auto total = Mode::TotalOf(*g, written_);
    // Groups that fit on no disc, or that the mode never places, are left out of the packing.
    if (total > upper || !Mode::Places(total)) continue;
    // required is an index into this packing's list, not into groups_; -1 means there is none.
    if (g->IsRequiredGroup()) required = static_cast<int>(groups.size());
    groups.push_back(g.get());
    // weights[k] stays aligned with groups[k], because the packing returns discs as lists of these
    // indices.
    weights.push_back(Mode::Ticks(total, true));
  }
  std::vector<std::unique_ptr<ResultSet>> sets;
  if (groups.empty()) {
    exitType_ = ExitType::NothingFits;
    return sets;
  }
  FewestDiscsSearch search;
  search.SetClock(clock_, 1);
  DiscPacking packing = search.Pack(weights, Mode::Ticks(upper, false), required,
                                    useTimeLimit_ ? timeLimit_ : kFewestTimeLimit, &monitor);
  // A stop without a use-best request discards the packing.
  if (packing.stopped && !monitor.IsUseBestRequested()) {
    exitType_ = ExitType::Cancelled;
    return sets;
  }
  // A stop kept by use-best outranks a proof; a packing that was neither stopped nor proven ran
  // out of time.
  exitType_ = packing.stopped  ? ExitType::StoppedUseBest
              : packing.proven ? ExitType::Exhausted
                               : ExitType::TimeExpired;
  outcome = {static_cast<int>(packing.discs.size()), packing.lowerBound, packing.proven};
  for (const std::vector<int>& disc : packing.discs) {
    const int index = static_cast<int>(sets.size());
    sets.push_back(NewResultSet<Mode>());
    // A disc's set index is its position in the list, and Place gives that index to every member.
    for (int k : disc) Place(*groups[static_cast<size_t>(k)], *sets.back(), index);
    sets.back()->SetTimeElapsed(packing.elapsedSeconds);
  }
  return sets;
}

template <typename Mode>
SearchWindow<typename Mode::Total> CombinationSearch::TargetWindow() const {
  if constexpr (Mode::kType == 10) {
    // Without percentages the window is exactly the capacity, so only an exact fill ends the walk
    // early.
    if (!usePcts_) return {capacitySeconds_, capacitySeconds_};
    return {pctMin_ * capacitySeconds_ * 0.01, pctMax_ * capacitySeconds_ * 0.01};
  } else {
    if (!usePcts_) return {capacityBytes_, capacityBytes_};
    // Percentages apply to the capacity after the allowance. Example: 1000000 bytes at 99 and 100
    // percent gives a window of roughly 990000 to 1000000, truncated to whole bytes.
    return {ClampedBytes(static_cast<double>(capacityBytes_) * pctMin_ * 0.01),
            ClampedBytes(static_cast<double>(capacityBytes_) * pctMax_ * 0.01)};
  }
}

// Data: largest first; Audio: the random order.
template <typename Mode>
std::vector<typename Mode::Total> CombinationSearch::Order(std::vector<CandidateGroup*>& groups) {
  // Needs at least one group, since n - 1 would wrap for an empty list; Search orders only a
  // nonempty one.
  const size_t n = groups.size();
  std::vector<typename Mode::Total> w(n);
  if constexpr (Mode::kType == 10) {
    // Audio draws a new random order on each call, so repeated searches may find different
    // combinations.
    std::vector<size_t> order = RandomOrder(n);
    std::vector<CandidateGroup*> shuffled(n);
    for (size_t k = 0; k < n; ++k) shuffled[k] = groups[order[k]];
    groups.swap(shuffled);
    for (size_t k = 0; k < n; ++k) w[k] = Mode::TotalOf(*groups[k], written_);
  } else {
    for (size_t k = 0; k < n; ++k) w[k] = Mode::TotalOf(*groups[k], written_);
    // Data sorts largest first, so the walk tries the big groups nearest the root.
    SortLargestFirst(groups, w, 0, n - 1);
  }
  return w;
}

}  // namespace ostrel
