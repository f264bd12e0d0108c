#pragma once

#include <array>
#include <cstddef>

namespace bulwark {

// The last N answers to a question asked over and over (a crowd sent to one building asks for
// the same few points one agent after another): a lookup, and on a miss the oldest answer makes
// room for the new one. Fixed room, so it never allocates.
template <class Question, class Answer, std::size_t N>
class RecentAnswers {
public:
    const Answer* Find(const Question& question) const {
        for (std::size_t i = 0; i < count_; ++i)
            if (entries_[i].question == question) return &entries_[i].answer;
        return nullptr;
    }
    void Remember(const Question& question, const Answer& answer) {
        entries_[next_] = {question, answer};
        next_ = (next_ + 1) % N;
        if (count_ < N) ++count_;
    }
    void Clear() {
        count_ = 0;
        next_ = 0;
    }

private:
    struct Entry {
        Question question;
        Answer answer;
    };
    std::array<Entry, N> entries_{};
    std::size_t count_ = 0;
    std::size_t next_ = 0;
};

}  // namespace bulwark
