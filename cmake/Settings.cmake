# Settings the client leaves to whoever builds it. They are compiled in and
# handed to constructors; the host program accepts command-line overrides.
set(FENWA_COMPANY_NAME "Korvane" CACHE STRING "Company name; names the store directory")
set(FENWA_PRODUCT_NAME "fenwa_3" CACHE STRING "Product name; names the store directory")
set(FENWA_PRODUCT_VERSION "1.0.96+116" CACHE STRING "Product version text")
set(FENWA_CLOUD_API_BASE_URL "https://api.korvane-cloud.example" CACHE STRING "Cloud REST API base URL")
set(FENWA_BROKER_HOST "amqp.korvane-cloud.example" CACHE STRING "Cloud message broker host")
set(FENWA_STATUS_FEED_URL "https://status.korvane-cloud.example/brelvo.json" CACHE STRING "Status-message feed URL (the document /brelvo.json on the status host)")
set(FENWA_DEMO_HOST "demo.korvane-cloud.example" CACHE STRING "Host name of the demonstration central unit")
set(FENWA_PORTAL_HOST "portal.korvane-cloud.example" CACHE STRING "Cloud portal host (registration, password reset)")
set(FENWA_WEBSITE_HOST "www.korvane.example" CACHE STRING "Public web site host (terms and conditions)")
