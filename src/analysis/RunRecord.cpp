#include "RunRecord.h"

TRunRecord RecordRun(THeadlessHost &host, const std::function<void(THeadlessHost &)> &run) {
    TRunRecord record;
    host.BeginRun();
    try {
        run(host);
    } catch (const Exception &error) {
        record.Error = ExceptionReportText(error.Message());
        record.ErrorKind = ErrorKindOf(error);
    }
    record.Results = host.Results();
    record.Notice = host.NoticeShown();
    record.DomainErrors = host.DomainErrors();
    return record;
}
