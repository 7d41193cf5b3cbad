/*
 * Checks how an object is asked for its interfaces and how a Guid is read from and written to
 * text. Small interfaces, each with its own iid, are combined in one class, and the queries start
 * from its Unknown, from another interface and from null.
 */
#include <gtest/gtest.h>

#include "platform/com/unknown.h"

namespace fz::com {
namespace {

// The virtual base gives a class with several interfaces a single Unknown, so its conversion to
// Unknown stays unambiguous.
class Named : public virtual Unknown {
  public:
    static constexpr Guid iid{"34C20002-4D3C-11D0-92D8-00805F7C28B0"};
    virtual std::string name() = 0;
};
class Counted : public virtual Unknown {
  public:
    static constexpr Guid iid{"40A9E885-5533-11D0-98BE-00805F7CED21"};
    virtual int count() = 0;
};
class Other : public virtual Unknown {
  public:
    static constexpr Guid iid{"E6BDAA75-4D35-11D0-98BE-00805F7CED21"};
};

class Both final : public Implements<Named, Counted> {
  public:
    std::string name() override { return "roads"; }
    int count() override { return 3; }
};

TEST(Query, AnswersOnlyForImplementedInterfaces) {
    std::shared_ptr<Unknown> object = std::make_shared<Both>();
    auto named = query<Named>(object);
    // Goes sideways from one interface to the other, without the original pointer.
    auto counted = query<Counted>(named);
    ASSERT_TRUE(named && counted);
    EXPECT_EQ(named->name(), "roads");
    EXPECT_EQ(counted->count(), 3);
    EXPECT_FALSE(query<Other>(object));
    EXPECT_FALSE(supports<Other>(object));
    EXPECT_FALSE(query<Named>(std::shared_ptr<Unknown>()));
}

TEST(Guid, ReadsAndWritesTheUsualText) {
    constexpr Guid g{"{0522a5f2-487c-11d0-98bd-00805f7ced21}"};
    EXPECT_EQ(g.toString(), "0522A5F2-487C-11D0-98BD-00805F7CED21");
    EXPECT_EQ(g, Guid("0522A5F2-487C-11D0-98BD-00805F7CED21"));
    EXPECT_THROW(Guid("0522A5F2-487C"), std::invalid_argument);
}

}  // namespace
}  // namespace fz::com
