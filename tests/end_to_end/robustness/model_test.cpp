// Random programs against a model of the table. Each test takes OV_MODEL_STEPS steps in all, in short
// programs whose seeds count up from OV_MODEL_SEED.
#include <cstdlib>

#include "testbed/host/host.h"
#include "tests/end_to_end/robustness/random_program.h"

namespace ov::test {
namespace {

// Short enough for the steps of a failure to be read.
constexpr uint32_t kStepsOfAProgram = 100;
constexpr uint32_t kDefaultSteps = 1500;
constexpr int kFailuresToShow = 3;

uint32_t nFromEnvironment(const char* name, uint32_t otherwise) {
    const char* text = std::getenv(name);
    return text ? static_cast<uint32_t>(std::stoul(text)) : otherwise;
}

class Model : public OnEachEngine {
protected:
    void RunPrograms(Source source) {
        RandomProgram::CreateTable(database);
        const uint32_t firstSeed = nFromEnvironment("OV_MODEL_SEED", 1);
        const uint32_t programs = nFromEnvironment("OV_MODEL_STEPS", kDefaultSteps) / kStepsOfAProgram;
        int failures = 0;
        for (uint32_t done = 0; done < programs && failures < kFailuresToShow; ++done)
            failures += bAgreesWithModel(source, firstSeed + done) ? 0 : 1;
    }

    bool bAgreesWithModel(Source source, uint32_t seed, NullTeams nullTeams = NullTeams::Drawn) {
        RandomProgram program(m_host.Driver(), database, source, seed, nullTeams);
        try {
            program.Run(kStepsOfAProgram);
            return true;
        } catch (const std::exception& failure) {
            ADD_FAILURE() << "With OV_MODEL_SEED=" << seed << ", after\n"
                          << program.Transcript() << "this went wrong: " << failure.what();
            return false;
        }
    }

private:
    testbed::Host m_host;
};
OV_RUN_ON_EACH_ENGINE(Model);

TEST_P(Model, AgreesWithATable) {
    RunPrograms(Source::Table);
}

TEST_P(Model, AgreesWithAParsedQuery) {
    RunPrograms(Source::ParsedQuery);
    // These write while the query's own key is current and the rows in memory were fetched for another.
    for (const uint32_t seed : {556U, 10303U, 10342U, 10403U})
        bAgreesWithModel(Source::ParsedQuery, seed, NullTeams::Never);
    // These go on from a record that the rows in memory hold with other values.
    for (const uint32_t seed : {723U, 6299U, 8249U})
        bAgreesWithModel(Source::ParsedQuery, seed, NullTeams::Never);
    // These go on from a record whose other values a write has changed, on a key whose value stayed.
    for (const uint32_t seed : {374U, 588U})
        bAgreesWithModel(Source::ParsedQuery, seed);
}

TEST_P(Model, AgreesWithAnUnparsedQuery) {
    RunPrograms(Source::UnparsedQuery);
    // These go on from a record whose other values a write has changed, on a key whose value stayed.
    for (const uint32_t seed : {332U, 403U, 986U})
        bAgreesWithModel(Source::UnparsedQuery, seed);
}

}  // namespace
}  // namespace ov::test
