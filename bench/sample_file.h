// The sample's records as a compiled program reaches them: its items are looked up once, and its variables
// are used again for each record. DataFile's own Get and Set look up and allocate on every call.
#pragma once

#include <vector>

#include "bench/sample_database.h"
#include "testbed/host/data_file.h"

namespace ov::bench {

class SampleFile : public testbed::DataFile {
public:
    using DataFile::DataFile;

    // Copies every value of the current record into the variables, or the other way round.
    void ReadVariables();
    void WriteVariables();
    testbed::Value& Variable(size_t column) { return Bindings()[column].variable; }

    // Reads every value of every record in the order of the id. Answers the number of records.
    size_t nScan();

private:
    struct Binding {
        Ref<IItemDescription> item;
        testbed::Value variable;
    };
    std::vector<Binding>& Bindings();

    std::vector<Binding> m_bindings;
};

}  // namespace ov::bench
