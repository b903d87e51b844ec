#include "printing/CupsRawSink.h"

#include "printing/RawJob.h"

namespace vintrel {

bool CupsRawSink::DoSend(const std::string& bytes, std::string& error) {
    RawJobResult result = SendRawJob(queue_, bytes);
    if (!result.Ok) {
        error = result.Reason;
    }
    return result.Ok;
}

}  // namespace vintrel
