// Checks many EPUBs in one Java process with epubcheck's own API (a fresh
// process per file costs seconds). Usage:
//   java -cp epubcheck.jar EpubCheckAll.java [--expect-invalid BROKEN.epub] A.epub ...
// Exits 0 only when every EPUB has no fatal error, error or warning and the
// broken one, if given, has at least one.
import com.adobe.epubcheck.api.EpubCheck;
import com.adobe.epubcheck.util.DefaultReportImpl;
import java.io.File;

public class EpubCheckAll {
  static int problems(String path) {
    DefaultReportImpl report = new DefaultReportImpl(path);
    new EpubCheck(new File(path), report).validate();
    return report.getFatalErrorCount() + report.getErrorCount() + report.getWarningCount();
  }

  public static void main(String[] args) {
    int first = 0;
    if (args.length >= 2 && args[0].equals("--expect-invalid")) {
      if (problems(args[1]) == 0) {
        System.out.println("epubcheck accepted the broken EPUB " + args[1]);
        System.exit(1);
      }
      first = 2;
    }
    int bad = 0;
    for (int i = first; i < args.length; i++) {
      if (problems(args[i]) > 0) {
        System.out.println("FAILED: " + args[i]);
        bad++;
      }
    }
    System.out.println((args.length - first) + " EPUBs checked, " + bad + " with errors or warnings");
    System.exit(bad == 0 ? 0 : 1);
  }
}
